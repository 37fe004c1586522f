// The duel: a phase machine between the hero (combatant 0) and one opponent
// (combatant 1), advanced one step per click. Each step writes what happened
// into the battle page's message and odds lines and leaves the rest for the
// next click; the end of the fight hands over to the town, the death page,
// the Rasetsu page or a story scene.
#pragma once

#include <string>

#include "core/numbers.h"
#include "core/records.h"

namespace ostrel {

class Form1;
struct Control;

// Phases of the duel that other code starts or recognises.
enum DuelPhase : Long {
    kPhaseInitiative = 0,
    kPhaseHeroTurn = 1,
    kPhaseAttack = 10,
    kPhaseGuard = 20,
    kPhaseEscape = 30,
    kPhaseCast = 100,
    kPhaseBloodWake = 500,
    kPhaseGutsWake = 501,
    kPhaseSleepOn = 510,
    kPhaseEndOfAction = 999,
    kPhaseDeath = 1000,
    kPhaseVictoryReturn = 1101,
    kPhaseEscapeReturn = 1200,
};

// Full width of an HP bar, in twips.
inline constexpr int kHpBarWidth = 3975;

// Money never grows past this through rewards.
inline constexpr Long kMoneyCap = 999999999;

class Duel {
public:
    explicit Duel(Form1& app) : app_(app) {}

    // Builds both combatants, shows the battle page and rolls the
    // initiative. The caller has set the picture, BossBattle and
    // rasetsuMode.
    void StartBattle(Long opponentId);
    // Runs the phase in BattlePhase and moves on to the next one.
    void BattleStep();
    // Shows "▼" and hides the hero's commands.
    void HideBattleCommands();
    void ShowCombatantStatus(int index);

    // --- the battle state, kept between clicks ---
    Long BattlePhase = 0;
    Long NextPhase = 0;
    Integer ActorIndex = 0;
    Integer TargetIndex = 1;
    Long HitChance = 0;
    Long CritChance = 0;
    Long ActCount = 1;
    Long StrikePower = 0;
    Long StrikeGuard = 0;
    Long EffectAmount = 0;
    MagicRecord CurrentSpell;
    Integer SpellCursor = 1;
    Byte BossBattle = 0;

private:
    void RunPhase(Long phase);
    void BeginTurn(int i);
    Long PhaseOfSpell(Byte kind, bool allEffects) const;

    void Initiative();
    void HeroTurn();
    void AttackAnnouncement();
    void Critical();
    void AttackDamage();
    void Miss();
    void Guard();
    void Escape();
    void CastAnnouncement();
    void Cast();
    void Reflection();
    void CounterReflection();
    void HpDamage();
    void MpDamage();
    void Sleep();
    void Dispel();
    void Heal();
    void Blessing();
    void Awakening(bool blood);
    void SleepOn();
    void EndOfAction();
    void Death();
    void BossDefeated();
    void RasetsuDefeated();
    void Reward();
    void ReturnAfterVictory();
    void ReturnAfterEscape();

    Combatant& Actor();
    Combatant& Target();
    std::string NameOf(int index) const;
    void Say(const std::string& text);     // replaces the message
    void Append(const std::string& text);  // adds a line below it
    void CopyWoundsBack();
    void RefreshTownStatus();

    Form1& app_;
};

// The memorial text of the death page for a hero of this name.
std::string DeathText(const std::string& heroName);

// The cast button's caption: the spell's name and its MP cost.
std::string SpellCaption(const MagicRecord& spell);
// Shows the spell on the cast button, in a smaller type when its caption is
// long, so the whole name stays readable.
void ShowSpellOnButton(Control& button, const MagicRecord& spell);

}  // namespace ostrel
