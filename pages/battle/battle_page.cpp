#include "pages/battle/battle_page.h"

#include <algorithm>

#include "battle/formulas.h"
#include "core/random.h"
#include "core/records.h"
#include "core/text.h"
#include "pages/form/form1.h"
#include "pages/form/navigation.h"
#include "world/opponents.h"

namespace ostrel {

namespace {
const char* const kGothic = "ＭＳ Ｐゴシック";

constexpr Long kPageColour = RGB(232, 234, 240);
constexpr Long kFrameColour = RGB(72, 72, 88);
constexpr Long kBarTrackColour = RGB(252, 252, 252);
constexpr Long kHeroBarColour = RGB(46, 160, 84);
constexpr Long kOpponentBarColour = RGB(204, 52, 52);

std::string Num(Long n) { return std::to_string(n); }
}  // namespace

void ShowSpellOnButton(Control& button, const MagicRecord& spell) {
    button.caption = SpellCaption(spell);
    // Width in full-width characters; a half-width one takes about half.
    double ems = 0;
    for (char32_t ch : ToUtf32(button.caption)) ems += ch < 0x80 ? 0.55 : 1.0;
    button.font.size = ems <= 12 ? 9 : ems <= 14 ? 8 : 7;
}

BattlePage::BattlePage(Form1& app) : Page(app, "PageBattle"), duel(app.game) {}

void BattlePage::Declare() {
    // Layout in pixels of the 401 x 273 page: the opponent's picture on the
    // left; on the right the opponent's status and HP bar, then the hero's
    // HP bar and status with the status tags beside it; below, the message
    // and odds lines over one row of commands.
    Control& page = AddPage();
    page.backColor = kPageColour;
    page.defaultButton = "ComBattle1";  // Enter and Space read on
    page.accessibleName = "戦闘";
    auto put = [this](ControlKind kind, const char* base, int index, int x, int y, int w, int h, double points,
                      const std::string& caption = "") -> Control& {
        Control& c = Add(kind, base, index, x, y, w, h, caption);
        c.font = Font{kGothic, points, false, false};
        return c;
    };

    Control& picture = put(ControlKind::Image, "ImgBattle", -1, 4, 6, 120, 120, 9);
    picture.stretch = true;
    picture.border = true;
    picture.backColor = kWhite;
    picture.description = "相手";

    Control& opponent = put(ControlKind::Label, "LabBattle1", 1, 130, 6, 265, 48, 10);
    opponent.backColor = kWhite;
    opponent.border = true;
    opponent.description = "相手";

    // Each bar lies on a track one pixel inside its frame; the bar's full
    // width is the track's.
    const int barTop[] = {76, 58};
    for (int i = 0; i < 2; ++i) {
        Control& frame = put(ControlKind::Shape, "ShapeBattle2", i, 129, barTop[i] - 1, 267, 12, 9);
        frame.backColor = kBarTrackColour;
        frame.borderColor = kFrameColour;
        frame.accessibleName = "ＨＰの枠";
        Control& bar = put(ControlKind::Shape, "ShapeBattle", i, 130, barTop[i], 265, 10, 9);
        bar.width = kHpBarWidth;
        bar.backColor = i == 0 ? kHeroBarColour : kOpponentBarColour;
        bar.borderColor = kNoColour;
        bar.description = "ＨＰ";
    }

    // A long name is cut at the edge rather than pushing the MP line out.
    Control& hero = put(ControlKind::Label, "LabBattle1", 0, 130, 90, 176, 48, 10);
    hero.backColor = kWhite;
    hero.border = true;
    hero.wordWrap = false;
    hero.description = "主人公";
    Control& tags = put(ControlKind::Label, "LabBattle2", -1, 310, 88, 86, 80, 9);
    tags.foreColor = RGB(32, 48, 144);
    tags.wordWrap = false;
    tags.description = "主人公の状態";

    Control& message = put(ControlKind::Label, "LabBattle3", -1, 4, 168, 392, 58, 10.5);
    message.backColor = kWhite;
    message.border = true;
    message.description = "メッセージ";
    Control& odds = put(ControlKind::Label, "LabBattle4", -1, 4, 227, 392, 14, 9);
    odds.foreColor = RGB(80, 80, 96);
    odds.wordWrap = false;
    odds.description = "見込み";

    // One row of commands. "▼" shares the row's right end with the cast
    // and "≫" buttons: it is never shown together with them.
    const int top = 243, height = 27;
    put(ControlKind::Button, "ComBattle2", -1, 4, top, 58, height, 9, "アタック").visible = false;
    put(ControlKind::Button, "ComBattle3", -1, 66, top, 58, height, 9, "ガード").visible = false;
    put(ControlKind::Button, "ComBattle4", -1, 128, top, 58, height, 9, "逃走").visible = false;
    Control& cast = put(ControlKind::Button, "ComBattle5", -1, 190, top, 173, height, 9);
    cast.visible = false;
    cast.description = "魔法";
    put(ControlKind::Button, "ComBattle6", -1, 367, top, 29, height, 9, "≫").visible = false;
    put(ControlKind::Button, "ComBattle1", -1, 308, top, 88, height, 11, "▼");

    On("ComBattle1", Event::Click, &BattlePage::ComBattle1_Click);
    On("ComBattle2", Event::Click, &BattlePage::ComBattle2_Click);
    On("ComBattle3", Event::Click, &BattlePage::ComBattle3_Click);
    On("ComBattle4", Event::Click, &BattlePage::ComBattle4_Click);
    On("ComBattle5", Event::Click, &BattlePage::ComBattle5_Click);
    On("ComBattle6", Event::Click, &BattlePage::ComBattle6_Click);
}

// --- drawing ---

void BattlePage::HideBattleCommands() {
    Show("ComBattle1");
    for (const char* name : {"ComBattle2", "ComBattle3", "ComBattle4", "ComBattle5", "ComBattle6"}) Hide(name);
}

void BattlePage::ShowCombatantStatus(int index) {
    const Game& g = app_.game;
    const Combatant& c = g.combatants.at(static_cast<std::size_t>(index));
    const std::string name = TrimText(c.name);
    Control& label = form().At("LabBattle1", index);
    if (index == 1 && (duel.BossBattle == 1 || g.rasetsuMode == 1)) {
        // A boss or a Rasetsu keeps its numbers to itself and speaks instead.
        label.caption = name + kCRs + TrimLongText(c.talkLine);
    } else {
        label.caption = name + kCRs + "ＨＰ：" + Num(c.hp) + "／" + Num(c.maxHp) + kCRs + "ＭＰ：" + Num(c.mp) + "／" +
                        Num(c.maxMp);
    }

    double width = 0;
    if (c.hp > 0) {
        // A fighter without a maximum shows a full bar; more HP than the
        // maximum never draws the bar past its frame.
        width = c.maxHp > 0 ? static_cast<double>(c.hp) * kHpBarWidth / static_cast<double>(c.maxHp) : kHpBarWidth;
        width = std::min<double>(width, kHpBarWidth);
    }
    form().At("ShapeBattle", index).width = static_cast<int>(width);
    // What the bar shows, for a screen reader.
    form().At("ShapeBattle", index).accessibleName =
        name + "のＨＰ" + Num(static_cast<Long>(width * 100 / kHpBarWidth)) + "％";
    if (index == 1) (*this)["ImgBattle"].accessibleName = name;

    if (index == 0) {
        std::string tags;
        if (c.spirit == 1) tags += "[ベルセルク]" + kCRs;
        else if (c.spirit == 2) tags += "[フラット]" + kCRs;
        if (c.swordArt == 1) tags += "[聖剣]" + kCRs;
        else if (c.swordArt == 2) tags += "[魔剣]" + kCRs;
        if (c.barrier == 1) tags += "[シールド]" + kCRs;
        else if (c.barrier == 2) tags += "[ミスト]" + kCRs;
        if (c.reflect == 1) tags += "[魔法反射]" + kCRs;
        if (c.sleepDepth > 0) tags += "[眠り" + Num(c.sleepDepth) + "]" + kCRs;
        (*this)["LabBattle2"].caption = tags;
    }
}

// The hero's turn: the waking set while asleep, otherwise the normal set
// with the first spell on the cast button.
void BattlePage::ShowCommands() {
    const CharacterRecord& hero = app_.game.hero;
    Hide("ComBattle1");
    for (const char* name : {"ComBattle2", "ComBattle3", "ComBattle4"}) Show(name);
    Hide("ComBattle5");
    Hide("ComBattle6");
    if (app_.game.combatants[0].sleepDepth != 0) {
        (*this)["ComBattle2"].caption = "吐血覚醒";
        (*this)["ComBattle3"].caption = "根性覚醒";
        (*this)["ComBattle4"].caption = "まだ眠る";
        return;
    }
    (*this)["ComBattle2"].caption = "アタック";
    (*this)["ComBattle3"].caption = "ガード";
    (*this)["ComBattle4"].caption = "逃走";
    if (!TrimText(hero.Magic(1).name).empty()) {
        ShowSpellOnButton((*this)["ComBattle5"], hero.Magic(1));
        Show("ComBattle5");
        if (!TrimText(hero.Magic(2).name).empty()) Show("ComBattle6");
    }
}

void BattlePage::Draw(const DuelStep& step) {
    (*this)["LabBattle3"].caption = duel.message;
    (*this)["LabBattle4"].caption = duel.odds;
    ShowCombatantStatus(0);
    ShowCombatantStatus(1);
    if (step.opponentFell) (*this)["ImgBattle"].picture = Picture{};
    if (step.heroCommands) ShowCommands();
}

void BattlePage::Leave(const DuelStep& step) {
    switch (step.exit) {
        case DuelExit::None: return;
        case DuelExit::Death: ShowMemorial(app_, TrimText(app_.game.hero.name)); return;
        case DuelExit::Story: StartStory(app_, step.story); return;
        case DuelExit::Town: ShowTown(app_); return;
        case DuelExit::Rasetsu: ShowHunt(app_); return;
        case DuelExit::RasetsuDefeated: ShowHuntAfterVictory(app_); return;
    }
}

template <class StepFn>
void BattlePage::Run(StepFn step) {
    DuelStep done;
    try {
        done = step();
    } catch (...) {
        Draw(DuelStep{});
        throw;
    }
    Draw(done);
    Leave(done);
}

// --- fights ---

void BattlePage::StartBattle(Long opponentId) {
    duel.Prepare(opponentId);
    HideBattleCommands();
    app_.ShowOnly(name());
    Run([&] { return duel.Step(); });
}

void StartFreeFight(Form1& app) { app.Get<BattlePage>().StartFreeFight(); }

void StartBossFight(Form1& app) { app.Get<BattlePage>().StartBossFight(); }

void StartRasetsuFight(Form1& app, const Picture& portrait) { app.Get<BattlePage>().StartRasetsuFight(portrait); }

void BattlePage::StartFreeFight() {
    Game& g = app_.game;
    duel.BossBattle = 0;
    g.rasetsuMode = 0;
    const Progress& p = g.heroProgress;
    Long id;
    int picture;
    switch (RandomBelow(3)) {
        case 0:
            id = RandomBelow(3) + 1;
            picture = id;
            break;
        case 1:
            id = StageMonsterKind(p);
            picture = 4;
            break;
        default:
            id = CellMonsterKind(p);
            picture = 5;
            break;
    }
    ShowTownOpponentPicture(picture);
    StartBattle(id);
}

void BattlePage::ShowTownOpponentPicture(int image) {
    Control& shown = (*this)["ImgBattle"];
    if (image < 4) {
        shown.picture = app_.RivalPicture(image);  // kept at its own size
        return;
    }
    // The town keeps its opponents' pictures at its own small size; the
    // battle reads the file again at the size it draws it.
    const std::string& file = TownOpponentPictureFile(app_, image - 4);
    auto picture = file.empty() ? std::nullopt : app_.LoadProgramPicture("cg\\" + file, DrawnSize(shown));
    shown.picture = picture ? std::move(*picture) : Picture{};
}

void BattlePage::StartBossFight() {
    duel.BossBattle = 1;
    app_.game.rasetsuMode = 0;
    ShowTownOpponentPicture(6);
    StartBattle(CellBossKind(app_.game.heroProgress));
}

void BattlePage::StartRasetsuFight(const Picture& portrait) {
    duel.BossBattle = 0;
    app_.game.rasetsuMode = 1;
    (*this)["ImgBattle"].picture = portrait;
    StartBattle(kRasetsuKind);
}

// --- the hero's commands ---

// A refused command leaves the commands as they are.
void BattlePage::Refuse(const char* message) { (*this)["LabBattle3"].caption = message; }

void BattlePage::ComBattle1_Click() {
    Run([&] { return duel.Step(); });
}

void BattlePage::ComBattle2_Click() {
    const std::string caption = (*this)["ComBattle2"].caption;
    if (caption == "アタック") {
        HideBattleCommands();
        Run([&] { return duel.Command(Phase::Attack); });
    } else if (caption == "吐血覚醒") {
        if (!CanBloodWake(app_.game.combatants[0])) return Refuse("ＨＰが足りません。");
        HideBattleCommands();
        Run([&] { return duel.Command(Phase::BloodWake); });
    }
}

void BattlePage::ComBattle3_Click() {
    const std::string caption = (*this)["ComBattle3"].caption;
    if (caption == "ガード") {
        HideBattleCommands();
        Run([&] { return duel.Command(Phase::Guard); });
    } else if (caption == "根性覚醒") {
        if (!CanGutsWake(app_.game.combatants[0])) return Refuse("ＭＰが足りません。");
        HideBattleCommands();
        Run([&] { return duel.Command(Phase::GutsWake); });
    }
}

void BattlePage::ComBattle4_Click() {
    const std::string caption = (*this)["ComBattle4"].caption;
    Phase phase;
    if (caption == "逃走") phase = Phase::Escape;
    else if (caption == "まだ眠る") phase = Phase::SleepOn;
    else return;
    HideBattleCommands();
    Run([&] { return duel.Command(phase); });
}

void BattlePage::ComBattle5_Click() {
    const MagicRecord& spell = app_.game.hero.Magic(duel.SpellCursor);
    // The battle copy's MP decides; the cost is paid when the spell goes off.
    if (app_.game.combatants[0].mp < spell.mpCost) return Refuse("ＭＰが足りません。");
    HideBattleCommands();
    Run([&] { return duel.Cast(spell); });
}

void BattlePage::ComBattle6_Click() {
    const CharacterRecord& hero = app_.game.hero;
    // Through the filled slots, back to the first after slot 10 or at the
    // first empty slot.
    if (duel.SpellCursor == 10) duel.SpellCursor = 1;
    else if (!TrimText(hero.Magic(duel.SpellCursor + 1).name).empty()) duel.SpellCursor += 1;
    else duel.SpellCursor = 1;
    ShowSpellOnButton((*this)["ComBattle5"], hero.Magic(duel.SpellCursor));
}

}  // namespace ostrel
