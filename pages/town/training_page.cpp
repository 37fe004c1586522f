/*
 * Runs the training hall: OpenTraining shows the page, the master's greeting, the hero's status
 * and, for each of the six statistics, its current value from TrainedValue and its next price from
 * TrainingCost. Each "強化" button passes its row index to Train, and the outcome decides which
 * labels are redrawn and what the master says. "EXIT" and Escape return to the town.
 */
#include "pages/town/training_page.h"

#include "core/text.h"
#include "pages/form/form1.h"
#include "pages/form/navigation.h"
#include "town/prices.h"
#include "town/services.h"
#include "town/status.h"

namespace ostrel {

void TrainingPage::Declare() {
    Control& page = AddPage();
    page.backColor = RGB(228, 226, 232);
    page.accessibleName = "強さ屋";
    // Layout in pixels of the 401 x 273 page: the sign beside the hero's
    // status, the master's words, then one row per statistic (name, value,
    // cost, "強化") and "EXIT" at the foot.
    Control& board = Add(ControlKind::Shape, "ShapeStrong1", 6, 6, 100, 64);
    board.backColor = kWhite;
    board.borderColor = kBlack;
    board.accessibleName = "看板";
    Control& sign = Add(ControlKind::Label, "LabStrong6", 6, 26, 100, 26, "強さ屋");
    sign.font.size = 16;
    sign.font.bold = true;
    sign.align = Align::Center;
    Control& status = Add(LabStrong4, ControlKind::Label, "LabStrong4", 112, 6, 283, 64);
    status.backColor = kWhite;
    status.border = true;
    status.wordWrap = false;
    status.description = "主人公";

    Control& words = Add(LabStrong5, ControlKind::Label, "LabStrong5", 6, 76, 389, 34);
    words.font.size = 10.5;
    words.wordWrap = false;
    words.description = "強さ屋の主人";

    // Row i sits at y = 114 + 21·i, so the sixth row ends at 239, above EXIT at 244; the labels
    // sit 3 px below the 20 px button to line up with its text.
    for (int i = 0; i < 6; ++i) {
        const int y = 114 + i * 21;
        Add(ControlKind::Label, "LabStrong1", i, 12, y + 3, 70, 16, StatName(i)).wordWrap = false;
        const std::string stat = StatName(i);
        Control& value = Add(LabStrong2, i, ControlKind::Label, "LabStrong2", 84, y + 3, 84, 16);
        value.wordWrap = false;
        value.description = stat;
        Control& cost = Add(LabStrong3, i, ControlKind::Label, "LabStrong3", 172, y + 3, 104, 16);
        cost.wordWrap = false;
        cost.align = Align::Right;
        cost.description = stat + "の値段";
        Add(ComStrong1, i, ControlKind::Button, "ComStrong1", 286, y, 64, 20, "強化").description = stat;
    }
    Add(ComStrong2, ControlKind::Button, "ComStrong2", 285, 244, 110, 25, "EXIT");
    SetCancelButton(ComStrong2);  // Escape leaves

    On(ComStrong1, Event::Click, &TrainingPage::ComStrong1_Click);
    On(ComStrong2, Event::Click, &TrainingPage::ComStrong2_Click);
}

void TrainingPage::ShowStat(int index) {
    // Value and price are written together from the hero record, so a row never mixes two states
    // of the hero.
    CharacterRecord& hero = app_.game.hero;
    (*this)[LabStrong2(index)].caption = "：" + std::to_string(TrainedValue(hero, index));
    (*this)[LabStrong3(index)].caption = std::to_string(TrainingCost(hero, index)) + "＄";
}

void OpenTraining(Form1& app) { app.Get<TrainingPage>().OpenTraining(); }

void TrainingPage::OpenTraining() {
    // The page is shown first, so a statistic that cannot be priced still
    // leaves the player on a page with its "EXIT".
    app_.ShowOnly(name());
    (*this)[LabStrong5].caption = "天空に金を投げつけろ！" + kCRs + "その額がお前をどんどん強くするだろう";
    (*this)[LabStrong4].caption = StatusBlockText(app_.game.hero);
    for (int i = 0; i < 6; ++i) ShowStat(i);
}

void TrainingPage::ComStrong1_Click(int index) {
    CharacterRecord& hero = app_.game.hero;
    const Training t = Train(hero, index);
    switch (t.outcome) {
        // Without enough money nothing changes, so only the master's line is rewritten.
        case TrainingOutcome::NoMoney:
            (*this)[LabStrong5].caption = "強化できない。" + kCRs + "お前には＄が欠けている";
            return;
        // At the limit only the value is rewritten; the price label keeps what ShowStat last
        // wrote.
        case TrainingOutcome::AtLimit:
            (*this)[LabStrong2(index)].caption = "：" + std::to_string(TrainedValue(hero, index));
            (*this)[LabStrong5].caption = "強化できない。" + kCRs + "これが強さの極限だ。";
            return;
        // Success redraws the row and the status block and reports t.gain, the amount Train added:
        // a gain of 5 ends the line in "は5増した".
        case TrainingOutcome::Trained:
            ShowStat(index);
            (*this)[LabStrong5].caption = "お前の" + StatName(index) + "は" + std::to_string(t.gain) + "増した";
            (*this)[LabStrong4].caption = StatusBlockText(hero);
            return;
    }
}

void TrainingPage::ComStrong2_Click() { ShowTown(app_); }

}  // namespace ostrel
