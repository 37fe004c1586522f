// The training hall (PageStrong, "強さ屋"): money turned into one of six
// statistics, at a cost that grows with the statistic.
#pragma once

#include "pages/form/page.h"

namespace ostrel {

class TrainingPage : public Page {
public:
    explicit TrainingPage(Form1& app) : Page(app, "PageStrong") {}
    void Declare() override;

    // From the town's "強さ屋".
    void OpenTraining();

    // "強化" of the statistic at index 0..5.
    void ComStrong1_Click(int index);
    // "EXIT": back to the town.
    void ComStrong2_Click();

private:
    void ShowStat(int index);

    ControlId LabStrong4, LabStrong5, ComStrong2;
    ControlArray LabStrong2, LabStrong3, ComStrong1;  // one row per statistic 0..5
};

}  // namespace ostrel
