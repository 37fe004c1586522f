/*
 * Drives one character sheet in three uses chosen by sheetMode: StartNewGame rolls a new hero,
 * OpenStatusView shows the current hero from the town, and OpenRasetsuView shows a stored Rasetsu
 * read-only. Each opener rebuilds game.combatants[0] from the character before ShowCharacterSheet,
 * which reads the attack, hit, defence and evasion line from it. Name and portrait edits stay on
 * the page until AcceptNameAndPortrait copies them into the hero, so leaving by "キャンセル" or "戻る"
 * discards them. In the status view a visible ComMake1 marks such an unsaved change, and
 * OfferChange is what reveals it.
 */
#include "pages/town/make_page.h"

#include "core/random.h"
#include "core/records.h"
#include "core/text.h"
#include "pages/form/form1.h"
#include "pages/form/navigation.h"
#include "pages/form/portrait.h"
#include "pages/form/text_box.h"
#include "town/hero_roll.h"
#include "town/status.h"
#include "world/equipment_text.h"
#include "world/names.h"
#include "world/opponents.h"
#include "world/stage.h"

namespace ostrel {

void MakePage::Declare() {
    AddPage().accessibleName = "ステータス";
    // Layout in pixels of the 401 x 273 page.
    Control& pic = Add(PicMake, ControlKind::PictureBox, "PicMake", 8, 8, kPortraitSide, kPortraitSide);
    pic.picture = Picture::Blank(kPortraitSide, kPortraitSide, kWhite);
    pic.border = true;
    pic.accessibleName = kHeroPortrait;
    Add(ComMake2, ControlKind::Button, "ComMake2", 8, 112, 64, 24, "オリジナル");
    Add(ComMake3, ControlKind::Button, "ComMake3", 76, 112, 32, 24, "他");

    Add(ControlKind::Label, "LabMakeName", 118, 11, 34, 16, "名前");
    Control& txt = Add(TxtMake, ControlKind::TextBox, "TxtMake", 152, 8, 240, 22);
    txt.backColor = kWhite;
    txt.accessibleName = "名前";

    // Six statistic rows 16 px apart: row i sits at y = 38 + 16·i, the last at 118, and
    // LabMake3(i) takes the value ShowCharacterSheet writes in the same order, HP first and resist
    // last.
    const char* statNames[] = {"ＨＰ", "ＭＰ", "力", "体力", "スピード", "レジスト"};
    for (int i = 0; i < 6; ++i) {
        Add(ControlKind::Label, "LabMakeStat", i, 118, 38 + i * 16, 56, 16, statNames[i]);
        Add(LabMake3, i, ControlKind::Label, "LabMake3", 174, 38 + i * 16, 76, 16).description = statNames[i];
    }
    Add(LabMake4, ControlKind::Label, "LabMake4", 256, 38, 136, 30).description = "所持金";
    Add(LabMake6, ControlKind::Label, "LabMake6", 256, 72, 136, 64).description = "攻撃・命中・防御・回避";

    const char* handNames[] = {"右手", "左手", "体"};
    for (int i = 0; i < 3; ++i) {
        // Item rows 17 px apart: right hand at 142, left hand at 159, body at 176, all above the
        // spell line at 196.
        int y = 142 + i * 17;
        Add(ControlKind::Label, "LabMakeHand", i, 8, y, 28, 16, handNames[i]);
        const std::string hand = handNames[i];
        Control& item = Add(LabMake5, i, ControlKind::Label, "LabMake5", 36, y, 166, 16);
        item.wordWrap = false;
        item.description = hand;
        Control& weight = Add(LabMake7, i, ControlKind::Label, "LabMake7", 204, y, 78, 16);
        weight.wordWrap = false;
        // The two hands describe a weight and the body a required stamina, matching what
        // ShowCharacterSheet writes into LabMake7.
        weight.description = hand + (i < 2 ? "の重さ" : "の必要体力");
        Control& values = Add(LabMake8, i, ControlKind::Label, "LabMake8", 284, y, 110, 16);
        values.wordWrap = false;
        values.description = hand + "の性能";
    }
    Control& spells = Add(LabMake9, ControlKind::Label, "LabMake9", 8, 196, 386, 16);
    spells.wordWrap = false;
    spells.description = "魔法";
    Add(LabMake10, ControlKind::Label, "LabMake10", 8, 218, 386, 16, "主人公の強さです。これでよろしいですか？");

    Add(ComMake1, ControlKind::Button, "ComMake1", 8, 240, 110, 26, "作り直す");
    Add(ComMake4, ControlKind::Button, "ComMake4", 284, 240, 110, 26, "ＯＫ");
    // ComMake5 takes the same rectangle as ComMake4 and starts hidden; the Rasetsu layout hides
    // ComMake4 and shows it, the hero layout does the reverse.
    Add(ComMake5, ControlKind::Button, "ComMake5", 284, 240, 110, 26, "戻る").visible = false;

    On(ComMake1, Event::Click, &MakePage::ComMake1_Click);
    On(ComMake2, Event::Click, &MakePage::ComMake2_Click);
    On(ComMake3, Event::Click, &MakePage::ComMake3_Click);
    On(ComMake4, Event::Click, &MakePage::ComMake4_Click);
    On(ComMake5, Event::Click, &MakePage::ComMake5_Click);
    On(TxtMake, Event::Change, &MakePage::TxtMake_Change);
    On(LabMake5, Event::DblClick, &MakePage::LabMake5_DblClick);
}

// Back to the first stock portrait and the hero layout, so a return to the title after a Rasetsu
// view leaves neither a locked name box nor hidden hero buttons.
void MakePage::ResetForTitle() {
    portraitIndex = 0;
    ステータス画面主人公仕様();
}

void StartNewHero(Form1& app) { app.Get<MakePage>().StartNewGame(); }

void OpenStatusView(Form1& app) { app.Get<MakePage>().OpenStatusView(); }

void OpenRasetsuView(Form1& app, const Picture& portrait) { app.Get<MakePage>().OpenRasetsuView(portrait); }

void MakePage::StartNewGame() {
    Show(LabMake10);
    (*this)[ComMake1].caption = "作り直す";
    Show(ComMake1);
    (*this)[ComMake4].caption = "ＯＫ";
    ClearCancelButton();  // a new hero is not left with Escape
    sheetMode = SheetMode::NewHero;
    panel().visible = true;
    NewRoll();
}

void MakePage::NewRoll() {
    // The hero is rolled first because the opponent built from it supplies the combat numbers the
    // sheet shows; swapping the two lines would show stale numbers.
    RollHero(app_.game);
    app_.game.combatants[0] = MakeOpponent(app_.game, 0);
    // One draw picks both the name maker, by parity, and the stock portrait: a draw of 3 gives
    // NameFromCB and portrait 3, a draw of 4 gives NameFromAB and portrait 4.
    int p = RandomBelow(6);
    app_.SetText(TxtMake, (p % 2 == 1) ? NameFromCB() : NameFromAB());
    portraitIndex = static_cast<Integer>(p);
    ShowStockPortrait();
    ShowCharacterSheet(app_.game.hero);
}

void MakePage::ShowStockPortrait() {
    (*this)[PicMake].picture = app_.StockPortrait(portraitIndex);
    // Clearing the flag makes the next ComMake2 load original.bmp instead of switching back to a
    // stock portrait.
    filePortraitShown = false;
}

void MakePage::ShowCharacterSheet(const CharacterRecord& c) {
    const Long stats[] = {c.maxHp, c.maxMp, c.strength, c.stamina, c.speed, c.resist};
    for (int i = 0; i < 6; ++i) (*this)[LabMake3(i)].caption = "： " + std::to_string(stats[i]);
    (*this)[LabMake4].caption = "所持金" + kCRs + std::to_string(c.money) + "＄";

    const WeaponRecord* hands[] = {&c.rightHand, &c.leftHand};
    for (int i = 0; i < 2; ++i) {
        // An empty hand shows "：" alone, with its weight and values blank.
        std::string name = TrimText(hands[i]->name);
        (*this)[LabMake5(i)].caption = name + "：";
        (*this)[LabMake7(i)].caption = name.empty() ? "" : "重さ" + std::to_string(hands[i]->weight);
        (*this)[LabMake8(i)].caption = name.empty() ? "" : WeaponStatText(*hands[i]);
    }
    std::string armour = TrimText(c.armour.name);
    (*this)[LabMake5(2)].caption = armour + "：";
    (*this)[LabMake7(2)].caption = armour.empty() ? "" : "必要体力" + std::to_string(c.armour.requiredStamina);
    (*this)[LabMake8(2)].caption = armour.empty() ? "" : ArmourStatText(c.armour);

    // Read from combatants[0], which the caller must rebuild for this character first; otherwise
    // the line shows whatever that slot held before.
    const Combatant& k = app_.game.combatants[0];
    (*this)[LabMake6].caption = "攻撃：" + std::to_string(k.attack) + kCRs + "命中：" + std::to_string(k.hitRate) +
                                kCRs + "防御：" + std::to_string(k.defence) + kCRs + "回避：" +
                                std::to_string(k.evasion) + kCRs;

    // Only the first magic slot is named, and a filled second slot adds "、他": slots "ファイア" and
    // "ヒール" give "魔法：ファイア、他", an empty first slot an empty line.
    std::string spell = TrimText(c.Magic(1).name);
    if (spell.empty()) {
        (*this)[LabMake9].caption = "";
    } else {
        (*this)[LabMake9].caption = "魔法：" + spell;
        if (!TrimText(c.Magic(2).name).empty()) (*this)[LabMake9].caption += "、他";
    }
}

void MakePage::CapturePortrait(CharacterRecord& c) {
    // The point at (x·15, y·15) twips is pixel (x, y) of the picture box.
    c.portrait = PortraitOf((*this)[PicMake].picture);
}

void MakePage::ステータス画面羅刹仕様() {
    panel().accessibleName = "羅刹のステータス";
    (*this)[PicMake].accessibleName = kRasetsuPortrait;
    Hide(LabMake10);
    (*this)[TxtMake].locked = true;
    for (ControlId b : {ComMake1, ComMake2, ComMake3, ComMake4}) Hide(b);
    Show(ComMake5);
    SetCancelButton(ComMake5);
}

void MakePage::ステータス画面主人公仕様() {
    panel().accessibleName = "ステータス";
    (*this)[PicMake].accessibleName = kHeroPortrait;
    (*this)[TxtMake].locked = false;
    for (ControlId b : {ComMake1, ComMake2, ComMake3, ComMake4}) Show(b);
    Hide(ComMake5);
    ClearCancelButton();
}

void MakePage::OfferChange() {
    // Only the status view can change name or portrait; for a new hero "作り直す" and "ＯＫ" already
    // show, and the Rasetsu sheet is read-only.
    if (sheetMode != SheetMode::StatusView) return;
    Show(ComMake1);
    (*this)[ComMake4].caption = "キャンセル";
}

bool MakePage::NameEntered() {
    // On an empty box the player is told and the focus put there before returning false, so
    // callers simply return.
    if (!(*this)[TxtMake].caption.empty()) return true;
    app_.Msg("オストレル", "名前を入力して下さい。");
    Focus(TxtMake);
    return false;
}

void MakePage::AcceptNameAndPortrait() {
    // Copies the typed name, then the portrait, into the hero record and into the town page's
    // portrait.
    app_.game.hero.name = SetTextField((*this)[TxtMake].caption);
    CapturePortrait(app_.game.hero);
    SetHeroPortrait(app_, (*this)[PicMake].picture);
}

void MakePage::ComMake1_Click() {
    // "作り直す" for a new hero, "変更する" in the status view.
    if (sheetMode == SheetMode::NewHero) {
        NewRoll();
        return;
    }
    // The Rasetsu mode never shows ComMake1, so from here only the status view applies the pending
    // change.
    if (sheetMode != SheetMode::StatusView) return;
    if (!NameEntered()) return;
    AcceptNameAndPortrait();
    ShowTown(app_);
}

void MakePage::ComMake2_Click() {
    // ComMake2 toggles: with original.bmp showing it returns to the current stock portrait,
    // otherwise it loads the file.
    if (filePortraitShown) {
        ShowStockPortrait();
    } else {
        // The player's own picture, from the folder the game was started in.
        auto picture = app_.host.LoadPicture("original.bmp", {kPortraitSide, kPortraitSide, PictureFit::Fill});
        // A picture that cannot be loaded leaves both the sheet and the pending-change state
        // untouched.
        if (!picture) return;
        (*this)[PicMake].picture = std::move(*picture);
        filePortraitShown = true;
    }
    OfferChange();
}

void MakePage::ComMake3_Click() {
    // Cycles the six stock portraits 0..5, from 5 back to 0; it also replaces an original.bmp
    // picture.
    Integer next = static_cast<Integer>(portraitIndex + 1);
    if (next > 5) next = 0;
    portraitIndex = next;
    ShowStockPortrait();
    OfferChange();
}

void MakePage::ComMake4_Click() {
    // "ＯＫ" for a new hero; "戻る" or "キャンセル" in the status view.
    if (sheetMode != SheetMode::NewHero) {
        // Outside the new-hero mode nothing is written back to the hero, which is what makes
        // "キャンセル" discard a pending change.
        ShowTown(app_);
        return;
    }
    if (!NameEntered()) return;
    AcceptNameAndPortrait();
    // Only a new hero is placed at the start before the town is drawn.
    PutAtStart(app_.game.heroProgress);
    ShowTown(app_);
}

void MakePage::ComMake5_Click() {
    // The hero layout is restored before leaving, since the same page next opens as a hero sheet;
    // without it the name box would stay locked and the hero buttons hidden.
    ステータス画面主人公仕様();
    ShowHunt(app_);
}

void MakePage::TxtMake_Change() {
    // In the new-hero and Rasetsu modes OfferChange does nothing, so there typing only keeps the
    // name storable.
    KeepNameStorable(app_, TxtMake);
    OfferChange();
}

void MakePage::LabMake5_DblClick(int index) {
    // Only the hero's own lines in the status view can be renamed: index 0 right hand, 1 left
    // hand, 2 body.
    if (sheetMode != SheetMode::StatusView || index < 0 || index > 2) return;
    // A line that holds no item ("：") has nothing to rename.
    const CharacterRecord& h = app_.game.hero;
    const TextField* names[] = {&h.rightHand.name, &h.leftHand.name, &h.armour.name};
    if (TrimText(*names[index]).empty()) return;
    // An unsaved change of name or portrait must be applied or cancelled
    // before an item can be renamed.
    if ((*this)[ComMake1].visible) {
        app_.host.Beep();
        return;
    }
    // Each line is renamed for the price of its own item.
    const Long prices[] = {h.rightHand.price, h.leftHand.price, h.armour.price};
    // The line index is the name shop's target and the magic slot is 0, since 0..2 name the hands
    // and the armour.
    OpenNameShop(app_, static_cast<Integer>(index), 0, prices[index]);
}

void MakePage::OpenStatusView() {
    Game& g = app_.game;
    // Rebuilt before the sheet is drawn so that the combat line belongs to the current hero.
    g.combatants[0] = MakeOpponent(g, 0);
    app_.SetText(TxtMake, TrimText(g.hero.name));
    (*this)[PicMake].picture = HeroPortrait(app_);
    filePortraitShown = false;
    ShowCharacterSheet(g.hero);
    Hide(LabMake10);
    (*this)[ComMake1].caption = "変更する";
    // ComMake1 is hidden and ComMake4 captioned after the name and portrait are set, so the view
    // opens with no change pending.
    Hide(ComMake1);
    (*this)[ComMake4].caption = "戻る";
    SetCancelButton(ComMake4);  // "戻る", or "キャンセル" of a change
    sheetMode = SheetMode::StatusView;
    app_.ShowOnly(name());
}

void MakePage::OpenRasetsuView(const Picture& portrait) {
    Game& g = app_.game;
    // Built first: a character whose numbers cannot stand as an opponent
    // leaves the Rasetsu page as it was.
    g.combatants[0] = MakeRasetsuOpponent(g.rasetsu);
    ステータス画面羅刹仕様();
    sheetMode = SheetMode::Rasetsu;
    // The name as it was stored, without the rules for a name being typed:
    // the box is locked and another player's name is shown as it is.
    Control& box = (*this)[TxtMake];
    box.caption = TrimText(g.rasetsu.name);
    box.selStart = 0;
    (*this)[PicMake].picture = portrait;
    filePortraitShown = false;
    ShowCharacterSheet(g.rasetsu);
    app_.ShowOnly(name());
}

}  // namespace ostrel
