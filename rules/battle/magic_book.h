// The hero's ten spell slots outside battle: the filled slots are kept
// together from slot 1, so the battle page can step through them until the
// first empty one. Reordering and forgetting move whole records; a healing
// spell can be cast in the town.
#pragma once

#include "core/numbers.h"
#include "core/records.h"

namespace ostrel {

// Whether slot 1..10 holds a spell (its name is not empty); false for any
// other slot number.
bool SpellInSlot(const CharacterRecord& hero, int slot);

// Swaps the spell in `slot` (2..10) with the one above it.
void MoveSpellUp(CharacterRecord& hero, int slot);
// Puts the spell in `slot` (1..10) first; the spells above it move down one.
void MoveSpellToTop(CharacterRecord& hero, int slot);
// Forgets the spell in `slot` (1..10): the spells below move up one and
// slot 10 becomes the empty spell.
void ForgetSpell(CharacterRecord& hero, int slot);

// The HP a healing spell of `power` restores outside battle with the spread
// `factor`: rounded up to the next whole number (in battle it is rounded to
// the nearest).
Long HealAmountOutOfBattle(double factor, Long power);
// Casts the spell in `slot` as a heal outside battle: pays its MP cost and
// heals by HealAmountOutOfBattle with a fresh RandomFactor, never past
// maxHp. HP and MP stop at the ends of the Long range (a spell with a
// negative cost and power, cast again and again).
void UseHealingSpell(CharacterRecord& hero, int slot);

}  // namespace ostrel
