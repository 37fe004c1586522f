/*
 * Tests the hero's ten spell slots and healing. Slot operations are checked for whether a slot
 * holds a spell, forgetting a spell, moving one up or to the top, and refusing slots out of range.
 * Healing is checked for the out-of-battle amount and for using a healing spell with a fixed
 * random draw. Helpers fill slots with letter-keyed spells whose every field differs, and turn the
 * slots back into a ten-character string, so each case reads as a before string and an after
 * string.
 */
#include "battle/magic_book.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/random.h"
#include "core/records.h"

namespace ostrel {
namespace {

// A distinct spell per letter, every field different, so a test sees whole
// records move rather than names alone.
MagicRecord Spell(char letter) {
    // n runs from 1 for 'A' to 10 for 'J', and each field is a multiple of n, so 'C' gives cost 3,
    // kind 3, power 300 and price 3000, and no two letters share any field.
    const int n = letter - 'A' + 1;
    return MagicRecord{SetTextField(std::string(1, letter)), n, static_cast<Byte>(n), 100 * n, 1000 * n};
}

// A hero whose first slots hold the spells of `letters`, in order.
CharacterRecord WithSpells(const std::string& letters) {
    CharacterRecord h;
    // Slots are numbered from 1, so letter i goes to slot i + 1, and slots past the string keep
    // the empty default record.
    for (std::size_t i = 0; i < letters.size(); ++i) h.Magic(static_cast<int>(i) + 1) = Spell(letters[i]);
    return h;
}

// The slots as letters, '.' for an empty spell (blank name, every number 0).
std::string Slots(const CharacterRecord& h) {
    std::string out;
    // All ten slots are walked, so the result is always ten characters long: "AB" renders as
    // "AB........".
    for (int i = 1; i <= 10; ++i) {
        const MagicRecord& m = h.Magic(i);
        if (m == MagicRecord{}) {
            out += '.';
            continue;
        }
        const std::string name = TrimText(m.name);
        // A record only counts as its letter when all its fields came along.
        out += (name.size() == 1 && m == Spell(name[0])) ? name[0] : '?';
    }
    return out;
}

TEST(MagicBook, SpellInSlot) {
    const CharacterRecord h = WithSpells("AB");
    EXPECT_TRUE(SpellInSlot(h, 1));
    EXPECT_TRUE(SpellInSlot(h, 2));
    // An empty slot and the out-of-range numbers 0, -1 and 11 all answer false here rather than
    // throwing.
    EXPECT_FALSE(SpellInSlot(h, 3));
    EXPECT_FALSE(SpellInSlot(h, 0));
    EXPECT_FALSE(SpellInSlot(h, -1));
    EXPECT_FALSE(SpellInSlot(h, 11));
}

TEST(MagicBook, ForgettingClosesTheGap) {
    // Forgetting slot k shifts every later spell up one and empties slot 10; forgetting slot 5 of
    // A..J moves F..J into slots 5..9.
    struct Case { std::string before; int slot; std::string after; } cases[] = {
        {"ABC", 1, "BC........"},
        {"ABC", 3, "AB........"},
        {"A", 1, ".........."},
        {"ABCDEFGHIJ", 10, "ABCDEFGHI."},
        {"ABCDEFGHIJ", 1, "BCDEFGHIJ."},
        {"ABCDEFGHIJ", 5, "ABCDFGHIJ."},
    };
    for (const auto& c : cases) {
        CharacterRecord h = WithSpells(c.before);
        ForgetSpell(h, c.slot);
        EXPECT_EQ(Slots(h), c.after) << c.before << " slot " << c.slot;
    }
}

TEST(MagicBook, MovingUpAndToTheTop) {
    // Up swaps slot k with slot k - 1. To top lifts slot k out, shifts slots 1..k-1 down one and
    // puts it first, so slot 3 of ABC gives CAB and slot 1 changes nothing.
    struct Case { std::string before; int slot; bool toTop; std::string after; } cases[] = {
        {"ABC", 2, false, "BAC......."},
        {"ABC", 3, false, "ACB......."},
        {"ABCDEFGHIJ", 10, false, "ABCDEFGHJI"},
        {"ABC", 2, true, "BAC......."},  // the same as "↑" on row 2
        {"ABC", 3, true, "CAB......."},
        {"ABCDEFGHIJ", 10, true, "JABCDEFGHI"},
        {"ABC", 1, true, "ABC......."},
    };
    for (const auto& c : cases) {
        CharacterRecord h = WithSpells(c.before);
        if (c.toTop) MoveSpellToTop(h, c.slot);
        else MoveSpellUp(h, c.slot);
        EXPECT_EQ(Slots(h), c.after) << c.before << " slot " << c.slot << (c.toTop ? " to top" : " up");
    }
}

TEST(MagicBook, SlotsOutsideTheTenAreSubscriptErrors) {
    CharacterRecord h = WithSpells("ABCDEFGHIJ");
    // Returns the GameError number the call throws, or 0 when it throws nothing, so a call that
    // quietly succeeds fails the comparison.
    auto number = [](auto&& f) {
        try {
            f();
        } catch (const GameError& e) {
            return e.number();
        }
        return 0;
    };
    // Slot 1 cannot move up and counts as a subscript error, while moving slot 1 to the top is
    // accepted and changes nothing.
    EXPECT_EQ(number([&] { MoveSpellUp(h, 1); }), kErrSubscript);
    EXPECT_EQ(number([&] { MoveSpellUp(h, 11); }), kErrSubscript);
    EXPECT_EQ(number([&] { MoveSpellToTop(h, 11); }), kErrSubscript);
    EXPECT_EQ(number([&] { ForgetSpell(h, 0); }), kErrSubscript);
    EXPECT_EQ(number([&] { ForgetSpell(h, 11); }), kErrSubscript);
    // None of the refused calls moved or cleared a slot.
    EXPECT_EQ(Slots(h), "ABCDEFGHIJ");
}

TEST(MagicBook, HealOutOfBattleIsRoundedUp) {
    // The amount is factor times power rounded toward positive infinity: 0.8123 × 100 = 81.23
    // gives 82, and 0.9 × -3 = -2.7 gives -2.
    struct Case { double factor; Long power; Long amount; } cases[] = {
        {0.8, 100, 80},
        {0.8123, 100, 82},
        {1.0, 100, 100},
        {1.19, 99999, 118999},  // 118998.81
        {0.8, 0, 0},
        {0.81, 1, 1},
        {0.8, -5000, -4000},  // a negative power lowers HP
        {0.9, -3, -2},        // -2.7 rounded up
    };
    for (const auto& c : cases)
        EXPECT_EQ(HealAmountOutOfBattle(c.factor, c.power), c.amount) << c.factor << " x " << c.power;
}

// One use of the spell in slot 1: the draw and the spell's cost and power, the hero's hp, maxHp
// and mp before, and the hp and mp expected after.
struct UseCase {
    const char* what;
    float draw;  // RandomFactor = 0.8 + 0.4 r
    Long mpCost, power;
    Long hp, maxHp, mp;
    Long hpAfter, mpAfter;
};

TEST(MagicBook, UsingAHealingSpell) {
    // Draw 0.03075 gives factor 0.8 + 0.4 × 0.03075 = 0.8123, which heals 82 and takes mp 3 down
    // to 0. In the last case, factor 1.196 times 99999 added to 2147483600 would pass the int
    // maximum, so hp stops at maxHp instead.
    const UseCase cases[] = {
        {"factor 0.8", 0.0f, 3, 100, 10, 500, 20, 90, 17},
        {"factor 0.8123", 0.03075f, 3, 100, 10, 500, 3, 92, 0},
        {"stops at the maximum", 0.5f, 3, 100, 450, 500, 20, 500, 17},
        {"at the maximum already", 0.0f, 3, 100, 500, 500, 20, 500, 17},
        {"a negative cost gives MP", 0.0f, -1, 0, 10, 500, 20, 10, 21},
        {"a negative power costs HP", 0.0f, -5000, -5000, 6000, 9000, 0, 2000, 5000},
        // The cap applies before the sum is stored: no overflow at the top.
        {"no overflow near the top", 0.99f, 1, 99999, 2147483600, 2147483647, 1, 2147483647, 0},
    };
    for (const auto& c : cases) {
        CharacterRecord h;
        h.Magic(1) = MagicRecord{SetTextField("シータの水"), c.mpCost, 20, c.power, 1200};
        h.hp = c.hp;
        h.maxHp = c.maxHp;
        h.mp = c.mp;
        // The queued draw is the one the spell's factor is made from, so each case's result is
        // exact.
        ScopedRandom random;
        random.Then(c.draw);
        UseHealingSpell(h, 1);
        EXPECT_EQ(h.hp, c.hpAfter) << c.what;
        EXPECT_EQ(h.mp, c.mpAfter) << c.what;
        // Casting leaves the slot's record in place, non-ASCII name included.
        EXPECT_EQ(TrimText(h.Magic(1).name), "シータの水") << c.what;
    }
}

}  // namespace
}  // namespace ostrel
