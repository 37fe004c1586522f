// The formulas of a fight: the damage of a blow, the chance to hit, the two
// ways to wake up, and the words that tell what kind of attack it was.
#pragma once

#include <string>

#include "core/numbers.h"
#include "core/records.h"

namespace ostrel {

// Damage of attack a against defence d: Round(2a² / (a + 2d)), 0 for no
// attack, 2a for a defence that cancels the attack. Taken wide, so a
// doubled attack or defence may be passed as it is; a result past the Long
// range stops at its end.
Long DamageOf(long long a, long long d);
// Hit chance in percent (may exceed 100), never an overflow.
Long HitChanceOf(const Combatant& attacker, const Combatant& defender);

// Whether the sleeper may wake by paying 20 HP per depth of sleep (strictly
// more HP than that), or one MP per depth: 1 or 0.
Byte CanBloodWake(const Combatant& c);
Byte CanGutsWake(const Combatant& c);

// A random word for the attacker's spirit (none for 0, a wild one for 1, a
// calm one for 2) and for its sword art ("攻撃" for 0).
std::string AttackAdjective(Byte spirit);
std::string AttackNoun(Byte swordArt);

}  // namespace ostrel
