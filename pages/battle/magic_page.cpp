/*
 * Lays out and runs the town's spell page: ten rows with "↑" buttons, the hero's status block and
 * a details panel with its actions. SelectedSlot and HoverRow carry the selection and hover
 * between events. Open leads into ShowSpellList, which rebuilds the rows, the move buttons, the
 * highlight and the details. The page has two modes, told apart only by the caption of ComMagic2.
 * "使用" and "忘却" each take two clicks: the first turns the page into a question with its button
 * captioned "はい", and the second acts. "キャンセル" or ShowSpellDetails brings back the normal
 * captions.
 */
#include "pages/battle/magic_page.h"

#include "battle/magic_book.h"
#include "core/records.h"
#include "core/text.h"
#include "pages/form/form1.h"
#include "pages/form/navigation.h"
#include "town/services.h"
#include "town/status.h"
#include "world/spells.h"

namespace ostrel {

namespace {
constexpr Long kRowColour = RGB(224, 224, 224);
constexpr Long kHighlightColour = RGB(255, 255, 255);
}  // namespace

void MagicPage::Declare() {
    Control& page = AddPage();
    page.backColor = RGB(204, 208, 218);
    page.cancelButton = "ComMagic2";  // Escape leaves, or cancels a question
    page.accessibleName = "魔法";
    // Layout in pixels of the 401 x 273 page: the ten rows on the left, each
    // from the second with its "↑", the hero's status beneath them; on the
    // right the selected spell, the actions, the prompt and "戻る".
    for (int i = 1; i <= 10; ++i) {
        // Rows stand 19 pixels apart and are 18 high, so row 1 sits at y 4 and row 10 at y 4 + 9 ×
        // 19 = 175.
        const int y = 4 + (i - 1) * 19;
        // Wide enough for a name of twenty full-width characters.
        Control& row = Add(ControlKind::Label, "LabMagic1", i, 6, y, 250, 18);
        row.backColor = kRowColour;
        row.wordWrap = false;
        row.visible = false;
        row.description = "魔法" + std::to_string(i);
        // Row 1 gets no "↑" because nothing is above it, so every loop over ComMagic1 starts at
        // index 2.
        if (i >= 2) {
            Control& up = Add(ControlKind::Button, "ComMagic1", i, 258, y, 22, 18, "↑");
            up.visible = false;
            up.description = "魔法" + std::to_string(i) + "を上へ";
        }
    }
    Control& status = Add(ControlKind::Label, "LabMagic2", 6, 200, 274, 68);
    status.backColor = kWhite;
    status.border = true;
    status.wordWrap = false;
    status.description = "主人公";

    Control& line = Add(ControlKind::Line, "LineMagic1", 0, 285, 4, 1, 264);
    line.borderColor = RGB(120, 124, 140);
    line.accessibleName = "区切り線";

    // Three lines for a name of twenty characters, two for the effect.
    Control& spell = Add(ControlKind::Label, "LabMagic3", 290, 4, 105, 46);
    spell.font.bold = true;
    spell.description = "選んだ魔法";
    Add(ControlKind::Label, "LabMagic4", 290, 52, 105, 16).description = "消費ＭＰ";
    Add(ControlKind::Label, "LabMagic5", 290, 69, 105, 30).description = "効果";
    Add(ControlKind::Button, "ComMagic3", 290, 102, 105, 24, "↑↑").visible = false;
    Add(ControlKind::Button, "ComMagic4", 290, 129, 105, 24, "使用").visible = false;
    Add(ControlKind::Button, "ComMagic5", 290, 156, 105, 24, "忘却").visible = false;
    Add(ControlKind::Label, "LabMagic6", 290, 186, 105, 48).description = "案内";
    Add(ControlKind::Button, "ComMagic2", 290, 242, 105, 26, "戻る");

    On("LabMagic1", Event::Click, &MagicPage::LabMagic1_Click);
    On("LabMagic1", Event::MouseMove, &MagicPage::LabMagic1_MouseMove);
    On("LabMagic1", Event::DblClick, &MagicPage::LabMagic1_DblClick);
    On("ComMagic1", Event::Click, &MagicPage::ComMagic1_Click);
    On("ComMagic2", Event::Click, &MagicPage::ComMagic2_Click);
    On("ComMagic3", Event::Click, &MagicPage::ComMagic3_Click);
    On("ComMagic4", Event::Click, &MagicPage::ComMagic4_Click);
    On("ComMagic5", Event::Click, &MagicPage::ComMagic5_Click);
}

// No separate flag exists: HideMoveButtons sets this caption to "キャンセル" and ShowMoveButtons sets
// it back to "戻る".
bool MagicPage::Asking() { return (*this)["ComMagic2"].caption != "戻る"; }

void MagicPage::HighlightRow(int row) { form().At("LabMagic1", row).backColor = kHighlightColour; }

void OpenMagicPage(Form1& app) { app.Get<MagicPage>().Open(); }

void MagicPage::Open() {
    // The page is shown first: whatever fails below, "戻る" is on screen.
    app_.ShowOnly(name());
    // With no selection, ShowSpellList ends in ShowSpellDetails(-1), which blanks and hides the
    // details panel.
    SelectedSlot = -1;
    (*this)["LabMagic2"].caption = StatusBlockText(app_.game.hero);
    for (const char* label : {"LabMagic3", "LabMagic4", "LabMagic5", "LabMagic6"}) (*this)[label].caption = "";
    ShowSpellList();
}

void MagicPage::ShowSpellList() {
    const CharacterRecord& hero = app_.game.hero;
    for (int i = 1; i <= 10; ++i) {
        Control& row = form().At("LabMagic1", i);
        row.caption = TrimText(hero.Magic(i).name);
        row.visible = !row.caption.empty();
    }
    ShowMoveButtons();
    ClearRowHighlight();
    // ShowSpellDetails checks the slot again, so a selection whose slot has just been emptied
    // turns into none.
    ShowSpellDetails(SelectedSlot);
}

void MagicPage::ShowMoveButtons() {
    for (int i = 2; i <= 10; ++i) form().At("ComMagic1", i).visible = SpellInSlot(app_.game.hero, i);
    (*this)["ComMagic2"].caption = "戻る";
}

void MagicPage::HideMoveButtons() {
    for (int i = 2; i <= 10; ++i) form().At("ComMagic1", i).visible = false;
    for (const char* button : {"ComMagic3", "ComMagic4", "ComMagic5"}) Hide(button);
    (*this)["ComMagic2"].caption = "キャンセル";
}

void MagicPage::ClearRowHighlight() {
    for (int i = 1; i <= 10; ++i) form().At("LabMagic1", i).backColor = kRowColour;
    // Resetting HoverRow lets the next MouseMove highlight a row again, even the one the mouse is
    // already over.
    HoverRow = -1;
}

void MagicPage::ShowSpellDetails(Integer slot) {
    const CharacterRecord& hero = app_.game.hero;
    // A slot that holds nothing has no details to show.
    if (!SpellInSlot(hero, slot)) slot = -1;
    SelectedSlot = slot;
    if (slot == -1) {
        for (const char* label : {"LabMagic3", "LabMagic4", "LabMagic5"}) (*this)[label].caption = "";
        for (const char* control : {"LabMagic3", "ComMagic3", "ComMagic4", "ComMagic5"}) Hide(control);
        return;
    }
    const MagicRecord& spell = hero.Magic(slot);
    (*this)["LabMagic3"].caption = TrimText(spell.name);
    Show("LabMagic3");
    (*this)["LabMagic4"].caption = "消費ＭＰ" + std::to_string(spell.mpCost);
    (*this)["LabMagic5"].caption = EffectText(spell);
    (*this)["ComMagic3"].visible = slot >= 2;
    (*this)["ComMagic4"].caption = "使用";
    (*this)["ComMagic4"].visible = spell.effectKind == kEffectHeal;
    (*this)["ComMagic5"].caption = "忘却";
    Show("ComMagic5");
}

void MagicPage::LabMagic1_Click(int index) {
    // While a question is open, clicks on rows are ignored, so the question stays about the slot
    // it was asked for.
    if (Asking()) return;
    ShowSpellDetails(static_cast<Integer>(index));
}

void MagicPage::LabMagic1_MouseMove(int index) {
    // Moving within the same row skips the redraw. This handler does not check Asking, because it
    // only changes the highlight.
    if (index == HoverRow) return;
    ClearRowHighlight();
    HighlightRow(index);
    HoverRow = static_cast<Integer>(index);
}

void MagicPage::LabMagic1_DblClick(int index) {
    CharacterRecord& hero = app_.game.hero;
    if (!SpellInSlot(hero, index)) return;
    // Opens the name shop for this slot with the spell's price. This works in either mode.
    OpenNameShop(app_, kRenameSpell, static_cast<Integer>(index), hero.Magic(index).price);
}

void MagicPage::ComMagic1_Click(int index) {
    if (Asking() || index < 2 || !SpellInSlot(app_.game.hero, index)) return;
    // ShowSpellList clears every highlight, so the two rows are lit after it. Moving row 4 up
    // lights rows 4 and 3.
    MoveSpellUp(app_.game.hero, index);
    ShowSpellList();
    ShowSpellDetails(-1);
    HighlightRow(index);
    HighlightRow(index - 1);
}

void MagicPage::ComMagic3_Click() {
    const Integer s = SelectedSlot;
    if (Asking() || s < 2 || !SpellInSlot(app_.game.hero, s)) return;
    MoveSpellToTop(app_.game.hero, s);
    // The selection follows the spell to slot 1, so ShowSpellList shows its details there.
    SelectedSlot = 1;
    ShowSpellList();
    HighlightRow(1);
}

void MagicPage::ComMagic4_Click() {
    CharacterRecord& hero = app_.game.hero;
    if (!SpellInSlot(hero, SelectedSlot)) return;
    // The caption reads "はい" only in question mode, so this branch is the second click. It heals,
    // returns to normal mode and refreshes the details and the status block.
    if ((*this)["ComMagic4"].caption == "はい") {
        UseHealingSpell(hero, SelectedSlot);
        (*this)["LabMagic6"].caption = "ＨＰが" + kCRs + "回復しました。";
        ShowMoveButtons();
        ShowSpellDetails(SelectedSlot);
        (*this)["LabMagic2"].caption = StatusBlockText(hero);
        return;
    }
    // MP is checked against the hero's record on the first click only.
    if (hero.mp < hero.Magic(SelectedSlot).mpCost) {
        (*this)["LabMagic6"].caption = "ＭＰ" + kCRs + "が足りません。";
        return;
    }
    // HideMoveButtons also hides ComMagic4, so it is shown again as "はい". ComMagic5 stays hidden,
    // so only one question is open at a time.
    HideMoveButtons();
    (*this)["LabMagic6"].caption = "魔法を" + kCRs + "使用しますか？";
    (*this)["ComMagic4"].caption = "はい";
    Show("ComMagic4");
}

void MagicPage::ComMagic5_Click() {
    CharacterRecord& hero = app_.game.hero;
    if (!SpellInSlot(hero, SelectedSlot)) return;
    if ((*this)["ComMagic5"].caption == "はい") {
        ForgetSpell(hero, SelectedSlot);
        (*this)["LabMagic6"].caption = "忘却しました。";
        // The forgotten slot is deselected before the list is rebuilt.
        SelectedSlot = -1;
        ShowSpellList();
        return;
    }
    HideMoveButtons();
    (*this)["LabMagic6"].caption = "本当に" + kCRs + "忘却しますか？";
    (*this)["ComMagic5"].caption = "はい";
    Show("ComMagic5");
}

void MagicPage::ComMagic2_Click() {
    // In question mode this cancels: ShowSpellDetails restores the "使用" and "忘却" captions for the
    // still-selected slot.
    if (!Asking()) {
        ShowTown(app_);
        return;
    }
    (*this)["LabMagic6"].caption = "";
    ShowMoveButtons();
    ShowSpellDetails(SelectedSlot);
}

}  // namespace ostrel
