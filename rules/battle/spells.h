// The spell catalogue, the one-line description of a spell's effect, and the
// opponent's choice of action for each of its turns.
#pragma once

#include <string>

#include "core/numbers.h"
#include "core/records.h"

namespace ostrel {

// Effect kinds of a spell (MagicRecord::effectKind). Kinds below 10 are
// hostile and can be reflected.
enum SpellEffect : Byte {
    kEffectHpDamage = 1,
    kEffectMpDamage = 2,
    kEffectSleep = 3,
    kEffectDispel = 9,
    kEffectHeal = 20,
    kEffectBerserk = 21,
    kEffectFlat = 22,
    kEffectHolySword = 23,
    kEffectMagicSword = 24,
    kEffectShield = 25,
    kEffectMist = 26,
    kEffectReflect = 27,
};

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

// The catalogue entry of spell `id`; an id without an entry gives the empty
// spell (empty name, kind 0, every number 0).
MagicRecord GetSpell(Long id);

// "ＨＰダメージ・効力500" and the like; empty for a kind without a description.
std::string EffectText(const MagicRecord& spell);

// The opponent's action for this turn: one of EnemyAction. On kEnemyCast the
// chosen spell is copied into `currentSpell`; otherwise `currentSpell` is left
// as it was. Reads game.rasetsu.magic for the stored rival (tactics 9999).
Long ChooseEnemyAction(const Game& game, const Combatant& opponent, MagicRecord& currentSpell);

}  // namespace ostrel
