// The world as the town page shows it: the place, the hero's status, the
// travel buttons and the pictures of the cell's three opponents, and what
// the two travel buttons do.
#pragma once

namespace ostrel {

class Form1;

class StagePage {
public:
    explicit StagePage(Form1& app) : app_(app) {}
    void Register();

    // After every change of position: the boss must be beaten again.
    void ステージ変数を設定せよ();
    // Redraws the town page for the current position.
    void ステージ画面を設定せよ();

    void ComMain08_Click();
    void ComMain09_Click();

private:
    void Hole();
    void Move(bool east);
    Form1& app_;
};

// The grey level of a stage's town page: 255 - 25·stage up to stage 10,
// white beyond.
int StageGrey(int stage);

}  // namespace ostrel
