// The battle page (PageBattle): draws the duel and offers the hero's
// commands. The duel itself is the rules' engine (battle/duel.h).
#pragma once

#include "battle/duel.h"
#include "pages/form/page.h"

namespace ostrel {

class BattlePage : public Page {
public:
    explicit BattlePage(Form1& app);
    void Declare() override;

    // A fight from the town: one of the three kinds of free opponent, or
    // the boss of the hero's cell.
    void StartFreeFight();
    void StartBossFight();
    // Shows the town's picture ImgS`image` as the opponent's: a rival's
    // (1..3) as it is, a monster's (4..6) read from its file at the size
    // the battle draws it.
    void ShowTownOpponentPicture(int image);
    // The fight against the Rasetsu of the Rasetsu page (opponent 9999),
    // showing `portrait`.
    void StartRasetsuFight(const Picture& portrait);
    // Shows the battle page alone and starts the duel against `opponentId`;
    // the caller has set the picture, BossBattle and rasetsuMode. Fighters
    // that cannot be built (numbers out of range) raise the overflow error
    // before the page changes, so the player stays where the fight was
    // offered.
    void StartBattle(Long opponentId);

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

    // Shows "▼" and hides the hero's commands.
    void HideBattleCommands();
    // Redraws one fighter's status, HP bar and (for the hero) status tags.
    void ShowCombatantStatus(int index);

    Duel duel;

private:
    // Runs one step of the duel and draws what it did; the page is redrawn
    // also when the step fails half-way.
    template <class StepFn>
    void Run(StepFn step);
    void Draw(const DuelStep& step);
    void ShowCommands();
    void Leave(const DuelStep& step);
    void Refuse(const char* message);
};

// Shows the spell on the cast button, in a smaller type when its caption is
// long, so the whole name stays readable.
void ShowSpellOnButton(Control& button, const MagicRecord& spell);

}  // namespace ostrel
