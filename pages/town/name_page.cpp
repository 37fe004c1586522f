/*
 * Runs the rename shop: OpenNameShop stores the target, magic slot and price in the page's fields
 * and fills the box with the item's current name, the player edits it, and ComName2 hands those
 * fields and the typed text to Rename. Only a successful rename leaves for the town; a shortage of
 * money or an empty name keeps the shop open, with the keeper's reply in LabName2.
 */
#include "pages/town/name_page.h"

#include "core/records.h"
#include "core/text.h"
#include "pages/form/form1.h"
#include "pages/form/navigation.h"
#include "pages/form/text_box.h"
#include "town/services.h"
#include "town/status.h"

namespace ostrel {

void NamePage::Declare() {
    Control& page = AddPage();
    page.backColor = RGB(236, 232, 222);
    page.accessibleName = "名前屋";
    // Layout in pixels of the 401 x 273 page: the shop's sign beside the
    // hero's status, the keeper's words, the name box, the two buttons.
    Control& board = Add(ControlKind::Shape, "ShapeName1", 6, 6, 100, 64);
    board.backColor = kWhite;
    board.borderColor = kBlack;
    board.accessibleName = "看板";
    Control& sign = Add(ControlKind::Label, "LabName1", 6, 26, 100, 26, "名前屋");
    sign.font.size = 16;
    sign.font.bold = true;
    sign.align = Align::Center;
    Control& status = Add(LabName3, ControlKind::Label, "LabName3", 112, 6, 283, 64);
    status.backColor = kWhite;
    status.border = true;
    status.wordWrap = false;
    status.description = "主人公";

    Control& words = Add(LabName2, ControlKind::Label, "LabName2", 6, 84, 389, 52);
    words.font.size = 10.5;
    words.wordWrap = false;
    words.description = "店の人";

    Add(ControlKind::Label, "LabName4", 6, 157, 32, 16, "名前");
    // Twenty full-width characters fit the box.
    Control& box = Add(TxtName, ControlKind::TextBox, "TxtName", 40, 153, 280, 24);
    box.backColor = kWhite;
    box.accessibleName = "名前";

    Add(ComName2, ControlKind::Button, "ComName2", 6, 240, 110, 26, "変更する");
    Add(ComName1, ControlKind::Button, "ComName1", 285, 240, 110, 26, "キャンセル");
    SetCancelButton(ComName1);  // Escape leaves without renaming

    On(ComName1, Event::Click, &NamePage::ComName1_Click);
    On(ComName2, Event::Click, &NamePage::ComName2_Click);
    On(TxtName, Event::Change, &NamePage::TxtName_Change);
}

void OpenNameShop(Form1& app, Integer target, Integer slot, Long price) {
    NamePage& shop = app.Get<NamePage>();
    shop.OpenNameShop(target, slot, price);
    app.ShowOnly(shop.name());
}

void NamePage::OpenNameShop(Integer target, Integer slot, Long price) {
    CharacterRecord& hero = app_.game.hero;
    // An unknown target or slot fails here, before the shop is shown.
    const std::string current = TrimText(RenamedName(hero, target, slot));
    renameTarget = target;
    renameSlot = slot;
    renamePrice = price;
    app_.SetText(TxtName, current);
    // Hidden after the text is set, so the shop opens without "変更する"; it only appears once
    // TxtName_Change runs.
    Hide(ComName2);
    (*this)[LabName2].caption = "「名前なんか変えてもちっとも強くならない。" + kCRs + "それでも変えたきゃ変えればいい。" +
                                std::to_string(price) + "＄だ」";
    (*this)[LabName3].caption = StatusBlockText(hero);
}

void NamePage::TxtName_Change() {
    // Any edit offers "変更する", even one that brings back the old name.
    KeepNameStorable(app_, TxtName);
    Show(ComName2);
}

void NamePage::ComName2_Click() {
    // The target, slot and price are the ones OpenNameShop stored; the outcome alone decides
    // whether the shop stays open.
    switch (Rename(app_.game.hero, renameTarget, renameSlot, renamePrice, (*this)[TxtName].caption)) {
        case RenameOutcome::NoMoney:
            (*this)[LabName2].caption = "「お金が足りないね。" + kCRs + "ふがいない。」";
            return;
        case RenameOutcome::NoName:
            (*this)[LabName2].caption = "「名前がついてない。" + kCRs + "名前は必要だよ。何にだってね」";
            return;
        case RenameOutcome::Renamed:
            ShowTown(app_);
            return;
    }
}

// Nothing is charged before "変更する", so leaving here costs nothing.
void NamePage::ComName1_Click() { ShowTown(app_); }

}  // namespace ostrel
