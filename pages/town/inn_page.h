// The inn (PageINN, "宿屋"): a night restores ＨＰ and ＭＰ for a price that
// grows with the hero's place on the grid.
#pragma once

#include "pages/form/page.h"

namespace ostrel {

class InnPage : public Page {
public:
    explicit InnPage(Form1& app) : Page(app, "PageINN") {}
    void Declare() override;

    // From the town's "宿屋".
    void OpenInn();

    // "泊まる": pay and rest; "チェックアウト": back to the town.
    void ComINN1_Click();
    // "EXIT": back to the town.
    void ComINN2_Click();

private:
    ControlId LabINN1, LabINN2, ComINN1, ComINN2;
    // The night is paid: ComINN1 reads "チェックアウト" and leaves.
    bool morning_ = false;
};

}  // namespace ostrel
