// The town's three paid services as rules: a night at the inn, one training
// of a statistic, and a new name for an item or a spell. Each either changes
// the hero as a whole or, when refused, changes nothing.
#pragma once

#include <string>

#include "core/numbers.h"
#include "core/records.h"

namespace ostrel {

// A night at the inn for `price`: pays and restores HP and MP to their
// maximum. False, with nothing changed, when the money falls short.
bool StayAtInn(CharacterRecord& hero, Long price);

// The highest value training gives a statistic.
inline constexpr Long kStrongestStat = 999999;

// How much of `gain` a statistic of `value` may still take: cut to reach
// kStrongestStat at most, 0 when it is already there.
Long CappedGain(Long value, Long gain);

enum class TrainingOutcome {
    NoMoney,  // the money is below the cost: nothing changed
    AtLimit,  // the statistic is at kStrongestStat: no money taken
    Trained,  // the statistic rose by `gain` and the cost was paid
};
struct Training {
    TrainingOutcome outcome = TrainingOutcome::NoMoney;
    Long gain = 0;
};
// One training of the statistic at index 0..5 (TrainedValue), at
// TrainingCost and with a random TrainingGain. ＨＰ and ＭＰ raise only the
// maximum. Any other index is a subscript error.
Training Train(CharacterRecord& hero, int index);

// What the name shop renames.
enum RenameTarget : Integer {
    kRenameRightHand = 0,
    kRenameLeftHand = 1,
    kRenameArmour = 2,
    kRenameSpell = 3,  // the spell in a magic slot 1..10
};
// The name field of the target (`slot` only for a spell); any other target
// or slot is a subscript error.
TextField& RenamedName(CharacterRecord& hero, int target, int slot);

enum class RenameOutcome {
    NoMoney,  // the money is below the price (whatever the name)
    NoName,   // the new name is empty
    Renamed,  // paid, and the target carries the new name
};
// Gives the target the name `name` for `price`, even when the name is the
// one it already has.
RenameOutcome Rename(CharacterRecord& hero, int target, int slot, Long price, const std::string& name);

// The town's test-mode button: the money times 1.5, rounded half to even,
// at most kMoneyCap.
Long TestModeMoney(Long money);

}  // namespace ostrel
