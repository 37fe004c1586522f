// The name shop (PageName, "名前屋"): a new name for a weapon, the armour or
// a spell, for the price of the item. Opened by a double-click on an item
// line of the character sheet or on a spell of the magic page.
#pragma once

#include "core/numbers.h"
#include "pages/form/page.h"

namespace ostrel {

class NamePage : public Page {
public:
    explicit NamePage(Form1& app) : Page(app, "PageName") {}
    void Declare() override;

    // Prepares the shop for one target (0 right hand, 1 left hand, 2 armour,
    // 3 the spell in magic slot `slot`) at `price` ＄; the caller then shows
    // the page.
    void OpenNameShop(Integer target, Integer slot, Long price);

    // "キャンセル": back to the town, nothing paid or changed.
    void ComName1_Click();
    // "変更する": pay and rename, then back to the town.
    void ComName2_Click();
    void TxtName_Change();

    // Form-level variables, kept while the shop is open.
    Integer renameTarget = 0;
    Integer renameSlot = 0;  // 1..10 for a spell, else 0
    Long renamePrice = 0;

private:
    ControlId LabName2, LabName3, TxtName, ComName1, ComName2;
};

}  // namespace ostrel
