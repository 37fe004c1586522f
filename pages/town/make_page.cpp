#include "pages/town/make_page.h"

#include "core/random.h"
#include "core/records.h"
#include "core/text.h"
#include "town/hero_roll.h"
#include "town/status.h"
#include "pages/form/form1.h"
#include "pages/form/navigation.h"
#include "pages/form/portrait.h"
#include "pages/form/text_box.h"
#include "world/equipment_text.h"
#include "world/stage.h"
#include "world/names.h"
#include "world/opponents.h"

namespace ostrel {

void MakePage::Declare() {
    AddPage().accessibleName = "ステータス";
    // Layout in pixels of the 401 x 273 page.
    Control& pic = Add(ControlKind::PictureBox, "PicMake", 8, 8, 100, 100);
    pic.picture = Picture::Blank(100, 100, kWhite);
    pic.border = true;
    pic.accessibleName = kHeroPortrait;
    Add(ControlKind::Button, "ComMake2", 8, 112, 64, 24, "オリジナル");
    Add(ControlKind::Button, "ComMake3", 76, 112, 32, 24, "他");

    Add(ControlKind::Label, "LabMakeName", 118, 11, 34, 16, "名前");
    Control& txt = Add(ControlKind::TextBox, "TxtMake", 152, 8, 240, 22);
    txt.backColor = kWhite;
    txt.accessibleName = "名前";

    const char* statNames[] = {"ＨＰ", "ＭＰ", "力", "体力", "スピード", "レジスト"};
    for (int i = 0; i < 6; ++i) {
        Add(ControlKind::Label, "LabMakeStat", i, 118, 38 + i * 16, 56, 16, statNames[i]);
        Add(ControlKind::Label, "LabMake3", i, 174, 38 + i * 16, 76, 16).description = statNames[i];
    }
    Add(ControlKind::Label, "LabMake4", 256, 38, 136, 30).description = "所持金";
    Add(ControlKind::Label, "LabMake6", 256, 72, 136, 64).description = "攻撃・命中・防御・回避";

    const char* handNames[] = {"右手", "左手", "体"};
    for (int i = 0; i < 3; ++i) {
        int y = 142 + i * 17;
        Add(ControlKind::Label, "LabMakeHand", i, 8, y, 28, 16, handNames[i]);
        const std::string hand = handNames[i];
        Control& item = Add(ControlKind::Label, "LabMake5", i, 36, y, 166, 16);
        item.wordWrap = false;
        item.description = hand;
        Control& weight = Add(ControlKind::Label, "LabMake7", i, 204, y, 78, 16);
        weight.wordWrap = false;
        weight.description = hand + (i < 2 ? "の重さ" : "の必要体力");
        Control& values = Add(ControlKind::Label, "LabMake8", i, 284, y, 110, 16);
        values.wordWrap = false;
        values.description = hand + "の性能";
    }
    Control& spells = Add(ControlKind::Label, "LabMake9", 8, 196, 386, 16);
    spells.wordWrap = false;
    spells.description = "魔法";
    Add(ControlKind::Label, "LabMake10", 8, 218, 386, 16, "主人公の強さです。これでよろしいですか？");

    Add(ControlKind::Button, "ComMake1", 8, 240, 110, 26, "作り直す");
    Add(ControlKind::Button, "ComMake4", 284, 240, 110, 26, "ＯＫ");
    Add(ControlKind::Button, "ComMake5", 284, 240, 110, 26, "戻る").visible = false;

    On("ComMake1", Event::Click, &MakePage::ComMake1_Click);
    On("ComMake2", Event::Click, &MakePage::ComMake2_Click);
    On("ComMake3", Event::Click, &MakePage::ComMake3_Click);
    On("ComMake4", Event::Click, &MakePage::ComMake4_Click);
    On("ComMake5", Event::Click, &MakePage::ComMake5_Click);
    On("TxtMake", Event::Change, &MakePage::TxtMake_Change);
    On("LabMake5", Event::DblClick, &MakePage::LabMake5_DblClick);
}

void MakePage::ResetForTitle() {
    portraitIndex = 0;
    ステータス画面主人公仕様();
}

void StartNewHero(Form1& app) { app.Get<MakePage>().StartNewGame(); }

void OpenStatusView(Form1& app) { app.Get<MakePage>().OpenStatusView(); }

void OpenRasetsuView(Form1& app, const Picture& portrait) { app.Get<MakePage>().OpenRasetsuView(portrait); }

void MakePage::StartNewGame() {
    app_.Show("LabMake10");
    app_.form["ComMake1"].caption = "作り直す";
    app_.Show("ComMake1");
    app_.form["ComMake4"].caption = "ＯＫ";
    app_.form[name()].cancelButton.clear();  // a new hero is not left with Escape
    sheetMode = 0;
    Show(name());
    NewRoll();
}

void MakePage::NewRoll() {
    RollHero(app_.game);
    app_.game.combatants[0] = MakeOpponent(app_.game, 0);
    int p = RandomBelow(6);
    app_.SetText("TxtMake", (p % 2 == 1) ? NameFromCB() : NameFromAB());
    portraitIndex = static_cast<Integer>(p);
    ShowStockPortrait();
    ShowCharacterSheet(app_.game.hero);
}

void MakePage::ShowStockPortrait() {
    app_.form["PicMake"].picture = app_.PictureOf(ControlName("ImgHero", portraitIndex));
    filePortraitShown = false;
}

void MakePage::ShowCharacterSheet(const CharacterRecord& c) {
    Form& f = app_.form;
    const Long stats[] = {c.maxHp, c.maxMp, c.strength, c.stamina, c.speed, c.resist};
    for (int i = 0; i < 6; ++i) f.At("LabMake3", i).caption = "： " + std::to_string(stats[i]);
    f["LabMake4"].caption = "所持金" + kCRs + std::to_string(c.money) + "＄";

    const WeaponRecord* hands[] = {&c.rightHand, &c.leftHand};
    for (int i = 0; i < 2; ++i) {
        std::string name = TrimText(hands[i]->name);
        f.At("LabMake5", i).caption = name + "：";
        f.At("LabMake7", i).caption = name.empty() ? "" : "重さ" + std::to_string(hands[i]->weight);
        f.At("LabMake8", i).caption = name.empty() ? "" : WeaponStatText(*hands[i]);
    }
    std::string armour = TrimText(c.armour.name);
    f.At("LabMake5", 2).caption = armour + "：";
    f.At("LabMake7", 2).caption = armour.empty() ? "" : "必要体力" + std::to_string(c.armour.requiredStamina);
    f.At("LabMake8", 2).caption = armour.empty() ? "" : ArmourStatText(c.armour);

    const Combatant& k = app_.game.combatants[0];
    f["LabMake6"].caption = "攻撃：" + std::to_string(k.attack) + kCRs + "命中：" + std::to_string(k.hitRate) + kCRs +
                            "防御：" + std::to_string(k.defence) + kCRs + "回避：" + std::to_string(k.evasion) + kCRs;

    std::string spell = TrimText(c.Magic(1).name);
    if (spell.empty()) {
        f["LabMake9"].caption = "";
    } else {
        f["LabMake9"].caption = "魔法：" + spell;
        if (!TrimText(c.Magic(2).name).empty()) f["LabMake9"].caption += "、他";
    }
}

void MakePage::CapturePortrait(CharacterRecord& c) {
    // The point at (x·15, y·15) twips is pixel (x, y) of the picture box.
    c.portrait = PortraitOf(app_.form["PicMake"].picture);
}

void MakePage::ステータス画面羅刹仕様() {
    app_.form[name()].accessibleName = "羅刹のステータス";
    app_.form["PicMake"].accessibleName = kRasetsuPortrait;
    app_.Hide("LabMake10");
    app_.form["TxtMake"].locked = true;
    for (const char* b : {"ComMake1", "ComMake2", "ComMake3", "ComMake4"}) app_.Hide(b);
    app_.Show("ComMake5");
    app_.form[name()].cancelButton = "ComMake5";
}

void MakePage::ステータス画面主人公仕様() {
    app_.form[name()].accessibleName = "ステータス";
    app_.form["PicMake"].accessibleName = kHeroPortrait;
    app_.form["TxtMake"].locked = false;
    for (const char* b : {"ComMake1", "ComMake2", "ComMake3", "ComMake4"}) app_.Show(b);
    app_.Hide("ComMake5");
    app_.form[name()].cancelButton.clear();
}

void MakePage::OfferChange() {
    if (app_.form["ComMake1"].caption != "変更する") return;
    app_.Show("ComMake1");
    app_.form["ComMake4"].caption = "キャンセル";
}

bool MakePage::NameEntered() {
    if (!app_.form["TxtMake"].caption.empty()) return true;
    app_.Msg("オストレル", "名前を入力して下さい。");
    app_.form.focusRequest = "TxtMake";
    return false;
}

void MakePage::AcceptNameAndPortrait() {
    Form& f = app_.form;
    app_.game.hero.name = SetTextField(f["TxtMake"].caption);
    CapturePortrait(app_.game.hero);
    SetHeroPortrait(app_, f["PicMake"].picture);
}

void MakePage::ComMake1_Click() {
    Form& f = app_.form;
    if (f["ComMake1"].caption == "作り直す") {
        NewRoll();
        return;
    }
    if (f["ComMake1"].caption != "変更する") return;
    if (!NameEntered()) return;
    AcceptNameAndPortrait();
    ShowTown(app_);
}

void MakePage::ComMake2_Click() {
    Form& f = app_.form;
    if (filePortraitShown) {
        ShowStockPortrait();
    } else {
        // The player's own picture, from the folder the game was started in.
        auto picture = app_.host.LoadPicture("original.bmp", {100, 100, PictureFit::Fill});
        if (!picture) return;
        f["PicMake"].picture = std::move(*picture);
        filePortraitShown = true;
    }
    OfferChange();
}

void MakePage::ComMake3_Click() {
    Integer next = static_cast<Integer>(portraitIndex + 1);
    if (next > 5) next = 0;
    portraitIndex = next;
    ShowStockPortrait();
    OfferChange();
}

void MakePage::ComMake4_Click() {
    Form& f = app_.form;
    if (f["ComMake4"].caption != "ＯＫ") {
        ShowTown(app_);
        return;
    }
    if (!NameEntered()) return;
    AcceptNameAndPortrait();
    PutAtStart(app_.game.heroProgress);
    ShowTown(app_);
}

void MakePage::ComMake5_Click() {
    ステータス画面主人公仕様();
    ShowHunt(app_);
}

void MakePage::TxtMake_Change() {
    KeepNameStorable(app_, "TxtMake");
    OfferChange();
}

void MakePage::LabMake5_DblClick(int index) {
    if (sheetMode != 1 || index < 0 || index > 2) return;
    if (app_.form.At("LabMake5", index).caption == "：") return;
    // An unsaved change of name or portrait must be applied or cancelled
    // before an item can be renamed.
    if (app_.form["ComMake1"].visible) {
        app_.host.Beep();
        return;
    }
    // Each line is renamed for the price of its own item.
    const CharacterRecord& h = app_.game.hero;
    const Long prices[] = {h.rightHand.price, h.leftHand.price, h.armour.price};
    OpenNameShop(app_, static_cast<Integer>(index), 0, prices[index]);
}

void MakePage::OpenStatusView() {
    Form& f = app_.form;
    Game& g = app_.game;
    g.combatants[0] = MakeOpponent(g, 0);
    app_.SetText("TxtMake", TrimText(g.hero.name));
    f["PicMake"].picture = HeroPortrait(app_);
    filePortraitShown = false;
    ShowCharacterSheet(g.hero);
    app_.Hide("LabMake10");
    f["ComMake1"].caption = "変更する";
    app_.Hide("ComMake1");
    f["ComMake4"].caption = "戻る";
    f[name()].cancelButton = "ComMake4";  // "戻る", or "キャンセル" of a change
    sheetMode = 1;
    Show(name());
    app_.Hide("PageMain");
}

void MakePage::OpenRasetsuView(const Picture& portrait) {
    Form& f = app_.form;
    Game& g = app_.game;
    // Built first: a character whose numbers cannot stand as an opponent
    // leaves the Rasetsu page as it was.
    g.combatants[0] = MakeRasetsuOpponent(g.rasetsu);
    ステータス画面羅刹仕様();
    sheetMode = 2;
    // The name as it was stored, without the rules for a name being typed:
    // the box is locked and another player's name is shown as it is.
    f["TxtMake"].caption = TrimText(g.rasetsu.name);
    f["TxtMake"].selStart = 0;
    f["PicMake"].picture = portrait;
    filePortraitShown = false;
    ShowCharacterSheet(g.rasetsu);
    Show(name());
    app_.Hide("PageRak");
}

}  // namespace ostrel
