// The town's price and gain rules: a night at the inn and a save grow with
// the hero's place on the grid; training grows with the statistic trained.
#pragma once

#include <string>

#include "core/numbers.h"
#include "core/records.h"

namespace ostrel {

// A night at the inn for the cell 10·east + north; 0 for a key that is no
// cell of the table.
Long InnPrice(const Progress& p);
// One save at the save office, by the same cells.
Long SaveFee(const Progress& p);

// The statistics the training hall raises, by index 0..5.
enum TrainedStat : int {
    kStatMaxHp = 0,
    kStatMaxMp = 1,
    kStatStrength = 2,
    kStatStamina = 3,
    kStatSpeed = 4,
    kStatResist = 5,
};
// "ＨＰ", "ＭＰ", "力", "体力", "スピード", "レジスト"; empty for any other index.
std::string StatName(int index);
// The statistic of the hero at `index` (index 0..5, else subscript error).
Long& TrainedValue(CharacterRecord& hero, int index);
// The price of one training of the statistic at `index`; a price past the
// top of the Long range stops there, one below it is the overflow error.
Long TrainingCost(const CharacterRecord& hero, int index);
// A random gain for the statistic at `index`: ＨＰ 2..11 and sometimes more,
// the others mostly 1; 0 for any other index.
Long TrainingGain(int index);

}  // namespace ostrel
