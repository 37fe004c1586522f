#include "battle/battle_page.h"

#include "core/random.h"
#include "core/rules.h"
#include "ui/form1.h"
#include "world/opponents.h"

namespace ostrel {

namespace {
const char* const kPage = "PageBattle";
const char* const kGothic = "ＭＳ Ｐゴシック";

Control& Put(Form& f, const char* page, ControlKind kind, const char* base, int index, int x, int y, int w, int h,
             double points = 9, const std::string& caption = "") {
    Control& c = f.AddAt(kind, base, index, page, x, y, w, h, caption);
    c.font = Font{kGothic, points, false, false};
    return c;
}

// The keyboard stays with the page, not with a button, so that Enter and
// Space reach the window (which presses "▼") and never a command button
// that happens to hold the focus.
class KeysOnPage {
public:
    explicit KeysOnPage(Form1& app) : app_(app) {}
    ~KeysOnPage() {
        const Control* page = app_.form.Find(kPage);
        if (page && page->visible) app_.form.focusRequest = kPage;
    }
    KeysOnPage(const KeysOnPage&) = delete;
    KeysOnPage& operator=(const KeysOnPage&) = delete;

private:
    Form1& app_;
};

constexpr Long kPageColour = RGB(232, 234, 240);
constexpr Long kFrameColour = RGB(72, 72, 88);
constexpr Long kBarTrackColour = RGB(252, 252, 252);
constexpr Long kHeroBarColour = RGB(46, 160, 84);
constexpr Long kOpponentBarColour = RGB(204, 52, 52);
}  // namespace

void BattlePage::Build(Form& f) {
    // Layout in pixels of the 401 x 273 page: the opponent's picture on the
    // left; on the right the opponent's status and HP bar, then the hero's
    // HP bar and status with the status tags beside it; below, the message
    // and odds lines over one row of commands.
    f[kPage].backColor = kPageColour;

    Control& picture = Put(f, kPage, ControlKind::Image, "ImgBattle", -1, 4, 6, 120, 120);
    picture.stretch = true;
    picture.border = true;
    picture.backColor = kWhite;

    Control& opponent = Put(f, kPage, ControlKind::Label, "LabBattle1", 1, 130, 6, 265, 48, 10);
    opponent.backColor = kWhite;
    opponent.border = true;

    // Each bar lies on a track one pixel inside its frame; the bar's full
    // width is the track's.
    const int barTop[] = {76, 58};
    for (int i = 0; i < 2; ++i) {
        Control& frame = Put(f, kPage, ControlKind::Shape, "ShapeBattle2", i, 129, barTop[i] - 1, 267, 12);
        frame.backColor = kBarTrackColour;
        frame.borderColor = kFrameColour;
        Control& bar = Put(f, kPage, ControlKind::Shape, "ShapeBattle", i, 130, barTop[i], 265, 10);
        bar.width = kHpBarWidth;
        bar.backColor = i == 0 ? kHeroBarColour : kOpponentBarColour;
        bar.borderColor = kNoColour;
    }

    // A long name is cut at the edge rather than pushing the MP line out.
    Control& hero = Put(f, kPage, ControlKind::Label, "LabBattle1", 0, 130, 90, 176, 48, 10);
    hero.backColor = kWhite;
    hero.border = true;
    hero.wordWrap = false;
    Control& tags = Put(f, kPage, ControlKind::Label, "LabBattle2", -1, 310, 88, 86, 80, 9);
    tags.foreColor = RGB(32, 48, 144);
    tags.wordWrap = false;

    Control& message = Put(f, kPage, ControlKind::Label, "LabBattle3", -1, 4, 168, 392, 58, 10.5);
    message.backColor = kWhite;
    message.border = true;
    Control& odds = Put(f, kPage, ControlKind::Label, "LabBattle4", -1, 4, 227, 392, 14, 9);
    odds.foreColor = RGB(80, 80, 96);
    odds.wordWrap = false;

    // One row of commands. "▼" shares the row's right end with the cast
    // and "≫" buttons: it is never shown together with them.
    const int top = 243, height = 27;
    Put(f, kPage, ControlKind::Button, "ComBattle2", -1, 4, top, 58, height, 9, "アタック").visible = false;
    Put(f, kPage, ControlKind::Button, "ComBattle3", -1, 66, top, 58, height, 9, "ガード").visible = false;
    Put(f, kPage, ControlKind::Button, "ComBattle4", -1, 128, top, 58, height, 9, "逃走").visible = false;
    Put(f, kPage, ControlKind::Button, "ComBattle5", -1, 190, top, 173, height, 9).visible = false;
    Put(f, kPage, ControlKind::Button, "ComBattle6", -1, 367, top, 29, height, 9, "≫").visible = false;
    Put(f, kPage, ControlKind::Button, "ComBattle1", -1, 308, top, 88, height, 11, "▼");

    // The death page: the memorial, white on black.
    f["PageDeath"].backColor = kBlack;
    Control& death = Put(f, "PageDeath", ControlKind::Label, "LabDeath", -1, 20, 42, 361, 200, 11);
    death.font.name = "ＭＳ Ｐ明朝";
    death.foreColor = kWhite;
    death.align = Align::Center;
}

void BattlePage::Register() {
    app_.On("ComBattle1", Event::Click, [this](int) { ComBattle1_Click(); });
    app_.On("ComBattle2", Event::Click, [this](int) { ComBattle2_Click(); });
    app_.On("ComBattle3", Event::Click, [this](int) { ComBattle3_Click(); });
    app_.On("ComBattle4", Event::Click, [this](int) { ComBattle4_Click(); });
    app_.On("ComBattle5", Event::Click, [this](int) { ComBattle5_Click(); });
    app_.On("ComBattle6", Event::Click, [this](int) { ComBattle6_Click(); });
    app_.On("ComMain06", Event::Click, [this](int) { ComMain06_Click(); });
    app_.On("ComMain07", Event::Click, [this](int) { ComMain07_Click(); });
}

// A command hides the commands, brings "▼" back and runs its first phase.
void BattlePage::Command(Long phase) {
    duel.HideBattleCommands();
    duel.BattlePhase = phase;
    duel.BattleStep();
}

// A refused command leaves the commands as they are.
void BattlePage::Refuse(const char* message) { app_.form["LabBattle3"].caption = message; }

void BattlePage::ComBattle1_Click() {
    KeysOnPage keys(app_);
    duel.BattleStep();
}

void BattlePage::ComBattle2_Click() {
    KeysOnPage keys(app_);
    const std::string caption = app_.form["ComBattle2"].caption;
    if (caption == "アタック") {
        Command(kPhaseAttack);
    } else if (caption == "吐血覚醒") {
        if (CanBloodWake(app_.game.combatants[0])) Command(kPhaseBloodWake);
        else Refuse("ＨＰが足りません。");
    }
}

void BattlePage::ComBattle3_Click() {
    KeysOnPage keys(app_);
    const std::string caption = app_.form["ComBattle3"].caption;
    if (caption == "ガード") {
        Command(kPhaseGuard);
    } else if (caption == "根性覚醒") {
        if (CanGutsWake(app_.game.combatants[0])) Command(kPhaseGutsWake);
        else Refuse("ＭＰが足りません。");
    }
}

void BattlePage::ComBattle4_Click() {
    KeysOnPage keys(app_);
    const std::string caption = app_.form["ComBattle4"].caption;
    if (caption == "逃走") Command(kPhaseEscape);
    else if (caption == "まだ眠る") Command(kPhaseSleepOn);
}

void BattlePage::ComBattle5_Click() {
    KeysOnPage keys(app_);
    const MagicRecord& spell = app_.game.hero.Magic(duel.SpellCursor);
    // The battle copy's MP decides; the cost is paid when the spell goes off.
    if (app_.game.combatants[0].mp < spell.mpCost) {
        Refuse("ＭＰが足りません。");
        return;
    }
    duel.HideBattleCommands();
    duel.BattlePhase = kPhaseCast;
    duel.CurrentSpell = spell;
    duel.BattleStep();
}

void BattlePage::ComBattle6_Click() {
    KeysOnPage keys(app_);
    const CharacterRecord& hero = app_.game.hero;
    // Through the filled slots, back to the first after slot 10 or at the
    // first empty slot.
    if (duel.SpellCursor == 10) duel.SpellCursor = 1;
    else if (!TrimText(hero.Magic(duel.SpellCursor + 1).name).empty()) duel.SpellCursor += 1;
    else duel.SpellCursor = 1;
    ShowSpellOnButton(app_.form["ComBattle5"], hero.Magic(duel.SpellCursor));
}

void BattlePage::ComMain06_Click() {
    KeysOnPage keys(app_);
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
    app_.form["ImgBattle"].picture = app_.form.At("ImgS", picture).picture;
    duel.StartBattle(id);
}

void BattlePage::ComMain07_Click() {
    KeysOnPage keys(app_);
    duel.BossBattle = 1;
    app_.game.rasetsuMode = 0;
    app_.form["ImgBattle"].picture = app_.form.At("ImgS", 6).picture;
    duel.StartBattle(CellBossKind(app_.game.heroProgress));
}

}  // namespace ostrel
