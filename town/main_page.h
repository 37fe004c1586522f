// The town page (PageMain): where the hero stands, the status text, the
// portrait, the opponents of the cell, and the town's buttons.
#pragma once

namespace ostrel {

class Form;
class Form1;

class MainPage {
public:
    explicit MainPage(Form1& app) : app_(app) {}
    void Build(Form& form);
    void Register();

    void ComMain01_Click();
    void ComTest1_Click();

private:
    Form1& app_;
};

}  // namespace ostrel
