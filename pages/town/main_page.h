// The town page (PageMain): where the hero stands, the status text, the
// portrait, the opponents of the cell, and the twelve town buttons.
#pragma once

#include <array>
#include <string>

#include "pages/form/page.h"
#include "world/stage.h"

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
    std::array<std::string, 3> opponentPictureFiles;

    // The hero's portrait (ImgS0).
    const Picture& HeroPortrait();
    void SetHeroPortrait(const Picture& portrait);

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

    ControlId LabMain1, LabMain2, ComTest1;
    ControlId ComMain01, ComMain02, ComMain03, ComMain04, ComMain05, ComMain06;
    ControlId ComMain07, ComMain08, ComMain09, ComMain10, ComMain11, ComMain12;
    ControlArray ImgS;  // 0 the hero's portrait; 4, 5, 6 the opponents of the cell
    // Where the travel buttons lead, as their captions say.
    Exit eastExit_ = Exit::Move;
    Exit northExit_ = Exit::Move;
};

}  // namespace ostrel
