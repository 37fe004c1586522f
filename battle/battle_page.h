// The battle page (PageBattle): the duel's controls, the hero's commands
// and the town buttons that start a fight; and the death page (PageDeath).
#pragma once

#include "battle/duel.h"

namespace ostrel {

class Form;
class Form1;

class BattlePage {
public:
    explicit BattlePage(Form1& app) : duel(app), app_(app) {}
    void Build(Form& form);
    void Register();

    // "▼": the next step of the duel.
    void ComBattle1_Click();
    // Attack, or wake by coughing blood.
    void ComBattle2_Click();
    // Guard, or wake by guts.
    void ComBattle3_Click();
    // Escape, or sleep on.
    void ComBattle4_Click();
    // Cast the spell shown on the button.
    void ComBattle5_Click();
    // "≫": show the next spell.
    void ComBattle6_Click();
    // "フリーファイト": one of the three kinds of free opponent.
    void ComMain06_Click();
    // "ＢＯＳＳ": the boss of the hero's cell.
    void ComMain07_Click();

    Duel duel;

private:
    void Command(Long phase);
    void Refuse(const char* message);
    Form1& app_;
};

}  // namespace ostrel
