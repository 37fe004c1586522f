// The opponents' decisions: what an opponent does on each of its turns, by
// its tactics code, from the spells of the catalogue or, for the stored
// rival, from its own magic slots.
#pragma once

#include "core/numbers.h"
#include "core/records.h"

namespace ostrel {

// Battle phases the opponent's choice leads to.
enum EnemyAction : Long {
    kEnemyNoAction = 0,  // no rule for this tactics code: a new initiative roll
    kEnemyAttack = 10,
    kEnemyGuard = 20,
    kEnemyCast = 100,  // the spell is in the caller's current spell
    kEnemyAsleep = 510,
};

// The opponents' tactics code of the stored rival character, who casts from
// its own magic slots.
inline constexpr Long kRasetsuTactics = 9999;

// The opponent's action for this turn: one of EnemyAction. On kEnemyCast the
// chosen spell is copied into `currentSpell`; otherwise `currentSpell` is left
// as it was. Reads game.rasetsu.magic for the stored rival (tactics 9999).
Long ChooseEnemyAction(const Game& game, const Combatant& opponent, MagicRecord& currentSpell);

}  // namespace ostrel
