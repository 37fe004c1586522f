/*
 * Builds and reads back the fixed-width text fields, counting and padding by characters through
 * the text.h helpers rather than by bytes. It guards the 1-based magic-slot lookup and resets
 * records or a combatant's battle flags.
 */
#include "core/records.h"

#include "core/text.h"

namespace ostrel {

namespace {
template <std::size_t N>
FixedText<N> MakeFixed(std::string_view s) {
    FixedText<N> f;
    f.text = PadChars(s, N);
    // Callers never pass more than 100 characters; a longer string would not
    // fit the Byte, so its count is capped rather than wrapped.
    std::size_t n = CharCount(s);
    // Example: a 300-character string stores a length of 255 instead of wrapping to 44.
    f.length = static_cast<Byte>(n > 255 ? 255 : n);
    return f;
}
}  // namespace

TextField SetTextField(std::string_view s) { return MakeFixed<40>(s); }
LongTextField SetLongText(std::string_view s) { return MakeFixed<100>(s); }

std::string TrimText(const TextField& f) { return LeftChars(f.text, f.length); }
std::string TrimLongText(const LongTextField& f) { return LeftChars(f.text, f.length); }

MagicRecord& CharacterRecord::Magic(int slot) {
    // Index 0 exists in the array but is refused here, so slot 0 raises the same subscript error
    // as slot 11.
    if (slot < 1 || slot > 10) throw GameError(kErrSubscript);
    return magic[static_cast<std::size_t>(slot)];
}

const MagicRecord& CharacterRecord::Magic(int slot) const {
    if (slot < 1 || slot > 10) throw GameError(kErrSubscript);
    return magic[static_cast<std::size_t>(slot)];
}

Integer FirstFreeMagicSlot(const CharacterRecord& hero) {
    for (int slot = 1; slot <= 10; ++slot)
        if (TrimText(hero.Magic(slot).name).empty()) return static_cast<Integer>(slot);
    return -1;
}

void ClearWeapon(WeaponRecord& w) { w = WeaponRecord{}; }
void ClearArmour(ArmourRecord& a) { a = ArmourRecord{}; }
void ClearMagic(MagicRecord& m) { m = MagicRecord{}; }

void ClearBattleState(Combatant& c) {
    // Only the per-battle effect values are zeroed. Hp, mp, guarding and the stats are left as
    // they are.
    c.spirit = 0;
    c.swordArt = 0;
    c.barrier = 0;
    c.reflect = 0;
    c.sleepDepth = 0;
}

}  // namespace ostrel
