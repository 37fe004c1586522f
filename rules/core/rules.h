// Small pure rules used all over the game: text read-back, the free magic
// slot, the duel formulas, the random spread factor, the waking tests, the
// flavour words of an attack and the stat summaries of equipment.
#pragma once

#include <string>

#include "core/numbers.h"
#include "core/records.h"

namespace ostrel {

// The most money the game's own dealings give: a reward, a sale or a
// trade-in never lifts money past it.
inline constexpr Long kMoneyCap = 999999999;

std::string TrimText(const TextField& f);
std::string TrimLongText(const LongTextField& f);

// First slot 1..10 of the hero's magic whose name is empty, or -1.
Integer FirstFreeMagicSlot(const CharacterRecord& hero);

// Damage of attack a against defence d: Round(2a² / (a + 2d)), 0 for no
// attack, 2a for a defence that cancels the attack. Taken wide, so a
// doubled attack or defence may be passed as it is; a result past the Long
// range stops at its end.
Long DamageOf(long long a, long long d);
// Hit chance in percent (may exceed 100), never an overflow.
Long HitChanceOf(const Combatant& attacker, const Combatant& defender);
// A random real in [0.8, 1.2).
double RandomFactor();

Byte CanBloodWake(const Combatant& c);
Byte CanGutsWake(const Combatant& c);

std::string AttackAdjective(Byte spirit);
std::string AttackNoun(Byte swordArt);

std::string WeaponStatText(const WeaponRecord& w);
std::string ArmourStatText(const ArmourRecord& a);

// The smallest whole number not below x.
double Ceiling(double x);

}  // namespace ostrel
