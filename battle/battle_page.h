// The battle page (PageBattle): the duel's phase machine and the hero's
// commands, and the death page.
#pragma once

namespace ostrel {

class Form;
class Form1;

class BattlePage {
public:
    explicit BattlePage(Form1& app) : app_(app) {}
    void Build(Form& form);
    void Register();

private:
    Form1& app_;
};

}  // namespace ostrel
