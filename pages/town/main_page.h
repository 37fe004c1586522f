// The town page (PageMain): where the hero stands, the status text, the
// portrait, the opponents of the cell, and the twelve town buttons.
#pragma once

#include "pages/form/page.h"

namespace ostrel {

class MainPage : public Page {
public:
    explicit MainPage(Form1& app) : Page(app, "PageMain") {}
    void Declare() override;
    // The test-mode button shows when start-up found test mode.
    void Started() override;

    // The way back to the town from any page: the town is redrawn for the
    // hero's position and shown alone. The town shows even when redrawing
    // it fails, so the player always has its buttons; a failing part of the
    // redraw leaves the other parts done and is reported after them.
    void ShowTown();

    // The picture files of the three opponents shown (ImgS4..6), "" for
    // none; the battle loads its own, larger copy of the one it fights.
    std::string opponentPictureFiles[3];

    // Redraws the town page for the current position. Each of the three
    // opponents' pictures is drawn on its own: one that fails leaves the
    // others drawn, and its error is raised once the redraw is done.
    void ステージ画面を設定せよ();

    void ComMain01_Click();
    void ComMain02_Click();
    void ComMain04_Click();
    void ComMain05_Click();
    void ComMain03_Click();
    void ComMain06_Click();
    void ComMain07_Click();
    void ComMain08_Click();
    void ComMain09_Click();
    void ComMain11_Click();
    void ComMain10_Click();
    void ComMain12_Click();
    void ComTest1_Click();

private:
    void Travel(bool east);
};

}  // namespace ostrel
