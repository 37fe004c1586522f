// What the rules carry: one description of the values a character file may
// hold, for the saved hero (save.dat) and a received character (rak.dat,
// the slots of dat/) alike. The file readers check a whole file against it
// before anything in memory changes; a file that holds anything else is
// refused: save.dat as unreadable data, a slot without a word.
//
//   money                                0 .. 2147483647
//   maximum HP                           0 .. 429496729 (five times it, a
//                                        Rasetsu's HP, must fit a Long)
//   maximum MP, strength, stamina,
//   speed, resistance                    0 .. 2147483647
//   HP, MP                               any (a spell that costs HP and gives
//                                        MP takes them to the ends)
//   bonuses of weapons and armour        any, as long as the fighter they
//                                        make stands (its sums fit a Long)
//   weight, required stamina             any (only compared)
//   prices of weapons, armour, spells    0 .. 2147483647
//   a spell's MP cost and power          -999999999 .. 999999999
//   a spell's effect kind, portrait      any
//   names, talk line                     characters the code page holds, no
//                                        control character
//   position                             a cell of the grid; any boss count
//
// A number below 0 where the ranges begin at 0 would pay the player: a
// training cost follows its statistic, a renaming costs the item's price, a
// sale pays it. A spell's numbers are drawn times a factor of up to 1.2, so
// one cast stays well inside a Long; the catalogue's strongest spell has a
// power of 99999. Play never leaves these ranges: training stops at 999999,
// rewards and sales at 999999999, and what grows beyond them (prices of a
// giant, MP given by a spell) stops at the top of the Long range.
#pragma once

#include <limits>
#include <string>
#include <string_view>

#include "core/numbers.h"
#include "core/records.h"
#include "persist/save_file.h"

namespace ostrel {

// The record a numeric field belongs to.
enum class RecordPart { Character, Weapon, Armour, Spell };

struct LongRange {
    Long min = std::numeric_limits<Long>::min();
    Long max = std::numeric_limits<Long>::max();
    bool Holds(Long v) const { return v >= min && v <= max; }
    bool operator==(const LongRange&) const = default;
};

// The largest maximum HP: five times it still fits a Long.
inline constexpr Long kLargestMaxHp = std::numeric_limits<Long>::max() / 5;
// The largest MP cost and power of a spell, either way.
inline constexpr Long kSpellNumberLimit = 999999999;

// The range of a numeric field, by the record it belongs to and its name in
// the record's description (core/record_io.h); the whole Long range for a
// field the rules carry at any value.
LongRange CarriedRange(RecordPart part, std::string_view field);

// The first value the rules do not carry, if any: which kind of fault it is
// and, for a log or a test, what it is.
struct RulesCheck {
    RulesFault fault = RulesFault::None;
    std::string reason;
};
// No fault when the rules carry the character: every number in its range,
// every text storable (IsStorableChar), and the fighter it makes stands.
RulesCheck CheckCarried(const CharacterRecord& c);
// The same for a whole file: the character, and a position that is a cell.
RulesCheck CheckCarried(const SaveFile& file);

// Empty when the rules carry it; otherwise what does not, for the reader's
// reason.
inline std::string OutsideTheRules(const CharacterRecord& c) { return CheckCarried(c).reason; }
inline std::string OutsideTheRules(const SaveFile& file) { return CheckCarried(file).reason; }

}  // namespace ostrel
