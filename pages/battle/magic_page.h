// The magic page (PageMagic): the hero's ten spell slots in the town. The
// player looks at a spell's cost and effect, reorders the list, forgets a
// spell, renames it in the name shop and casts healing spells.
#pragma once

#include "core/numbers.h"
#include "pages/form/page.h"

namespace ostrel {

class MagicPage : public Page {
public:
    explicit MagicPage(Form1& app) : Page(app, "PageMagic") {}
    void Declare() override;

    // From the town's "魔法": the list with nothing selected.
    void Open();

    // The list from the slots: a row per filled slot; then the move buttons,
    // no highlight, and the details of the selected slot.
    void ShowSpellList();
    // Normal mode: "↑" beside every filled row from the second, "戻る".
    void ShowMoveButtons();
    // Question mode: every move and action button hidden, "キャンセル".
    void HideMoveButtons();
    void ClearRowHighlight();
    // Selects `slot` (or -1 for none) and shows its name, cost and effect
    // with the buttons that apply to it.
    void ShowSpellDetails(Integer slot);

    void LabMagic1_Click(int index);
    void LabMagic1_MouseMove(int index);
    void LabMagic1_DblClick(int index);
    // "↑" of row `index`: swap it with the row above.
    void ComMagic1_Click(int index);
    // "戻る" to the town, or "キャンセル" of a question.
    void ComMagic2_Click();
    // "↑↑": the selected spell first.
    void ComMagic3_Click();
    // "使用", then "はい".
    void ComMagic4_Click();
    // "忘却", then "はい".
    void ComMagic5_Click();

    // Form-level variables of the page.
    Integer SelectedSlot = -1;  // 1..10, -1 for none
    Integer HoverRow = -1;      // the highlighted row, -1 for none

private:
    bool Asking();
    void HighlightRow(int row);
};

}  // namespace ostrel
