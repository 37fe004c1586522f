// The duel: a phase machine between the hero (combatant 0) and one opponent
// (combatant 1), advanced one step per click. Each step updates the two
// message lines and the fighters, and reports in a small value what the
// battle page must do next: show the hero's commands, or leave the fight for
// the death page, the town, the Rasetsu page or a story scene. The engine
// knows no page.
#pragma once

#include <string>

#include "core/numbers.h"
#include "core/records.h"

namespace ostrel {

// Every phase of the duel by name. A step may also store a number that has
// no branch (a phase + 1 that no rule gives a meaning); running it only
// moves on.
enum class Phase : Long {
    Initiative = 0,
    HeroTurn = 1,
    Attack = 10,
    Critical = 11,
    Damage = 12,
    Miss = 13,
    Guard = 20,
    Escape = 30,
    CastAnnouncement = 100,
    Cast = 101,
    Reflection = 102,
    CounterReflection = 103,
    HpDamage = 110,
    MpDamage = 120,
    Sleep = 130,
    Dispel = 190,
    Heal = 200,
    Blessing = 210,
    BloodWake = 500,
    GutsWake = 501,
    SleepOn = 510,
    EndOfAction = 999,
    Death = 1000,
    BossDefeated = 1002,
    RasetsuDefeated = 1010,
    Reward = 1100,
    VictoryReturn = 1101,
    EscapeReturn = 1200,
};

constexpr Long PhaseNumber(Phase p) { return static_cast<Long>(p); }

// Where a finished duel sends the player.
enum class DuelExit {
    None,             // the fight goes on
    Death,            // the death page
    Town,             // back to the town
    Rasetsu,          // back to the Rasetsu page after an escape
    RasetsuDefeated,  // a Rasetsu fell: write it back, then its page
    Story,            // a story scene (DuelStep::story)
};

// What one step asks of the battle page.
struct DuelStep {
    bool heroCommands = false;  // the hero's turn: show the commands
    bool opponentFell = false;  // the opponent's picture goes
    DuelExit exit = DuelExit::None;
    Long story = 0;  // the scene to start when exit is Story
};

// Full width of an HP bar, in twips.
inline constexpr int kHpBarWidth = 3975;

class Duel {
public:
    explicit Duel(Game& game) : game_(game) {}

    // Builds both combatants and sets the duel at the initiative roll, which
    // the next Step runs. The caller has set BossBattle and game.rasetsuMode.
    // A fighter whose numbers are out of range raises the overflow error
    // here, before the fight has begun.
    void Prepare(Long opponentId);
    // Runs the phase in BattlePhase and moves on to the next one. After a
    // run-time error inside a phase the duel moves on to where such a step
    // would have led, so the failing step is never simply run again.
    DuelStep Step();
    // A command of the hero: runs `phase` at once.
    DuelStep Command(Phase phase);
    // The hero casts `spell`.
    DuelStep Cast(const MagicRecord& spell);

    // The two lines the battle page shows: the messages and the odds.
    std::string message;
    std::string odds;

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
    void RunPhase(Phase phase);
    void BeginTurn(int i);
    void Go(Phase next) { NextPhase = PhaseNumber(next); }
    void GoTo(Long next) { NextPhase = next; }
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
    void CastSpell();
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

    Game& game_;
    DuelStep step_;  // what the running step reports
};

// The memorial text of the death page for a hero of this name.
std::string DeathText(const std::string& heroName);

// The cast button's caption: the spell's name and its MP cost.
std::string SpellCaption(const MagicRecord& spell);

// The story scene that a victory at random leads into: one of the thirty
// dialogues, 10101 + 100·k.
Long RandomDialogue();

}  // namespace ostrel
