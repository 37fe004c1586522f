// Small pure rules used all over the game: text read-back, the free magic
// slot, the duel formulas, the random spread factor, the waking tests, the
// flavour words of an attack and the stat summaries of equipment.
#pragma once

#include <string>

#include "core/numbers.h"
#include "core/records.h"

namespace ostrel {

std::string TrimText(const TextField& f);
std::string TrimLongText(const LongTextField& f);

// First slot 1..10 of the hero's magic whose name is empty, or -1.
Integer FirstFreeMagicSlot(const CharacterRecord& hero);

// Damage of attack a against defence d.
Long DamageOf(Long a, Long d);
// Hit chance in percent (may exceed 100).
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
