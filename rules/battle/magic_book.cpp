#include "battle/magic_book.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/random.h"
#include "core/records.h"

namespace ostrel {

bool SpellInSlot(const CharacterRecord& hero, int slot) {
    return slot >= 1 && slot <= 10 && !TrimText(hero.Magic(slot).name).empty();
}

void MoveSpellUp(CharacterRecord& hero, int slot) {
    std::swap(hero.Magic(slot), hero.Magic(slot - 1));
}

void MoveSpellToTop(CharacterRecord& hero, int slot) {
    const MagicRecord moved = hero.Magic(slot);
    for (int i = slot; i >= 2; --i) hero.Magic(i) = hero.Magic(i - 1);
    hero.Magic(1) = moved;
}

void ForgetSpell(CharacterRecord& hero, int slot) {
    hero.Magic(slot);  // a slot number outside 1..10 is a subscript error
    for (int i = slot; i <= 9; ++i) hero.Magic(i) = hero.Magic(i + 1);
    ClearMagic(hero.Magic(10));
}

Long HealAmountOutOfBattle(double factor, Long power) {
    return CLngClamped(Ceiling(factor * static_cast<double>(power)));
}

void UseHealingSpell(CharacterRecord& hero, int slot) {
    const MagicRecord& spell = hero.Magic(slot);
    // A spell that gives MP and costs HP (a negative cost and power) cast
    // again and again: MP stops at the top of the Long range, HP at the
    // bottom. A heal is capped at maxHp before it is stored.
    const Long mp = ClampLong(static_cast<long long>(hero.mp) - spell.mpCost);
    const Long amount = HealAmountOutOfBattle(RandomFactor(), spell.power);
    const long long hp = std::min<long long>(static_cast<long long>(hero.hp) + amount, hero.maxHp);
    hero.hp = ClampLong(hp);
    hero.mp = mp;
}

}  // namespace ostrel
