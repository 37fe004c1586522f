/*
 * Checks the town's price rules against hand-built tables and scripted draws: inn and save fees by
 * map cell, training cost and name per statistic, and what a training gain adds and how many draws
 * it takes. Indices outside 0..5 give a cost of 0, an empty name or a gain of 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/random.h"
#include "town/prices.h"

namespace ostrel {
namespace {

// The price table by cell key (east · 10 + north): the cells that cost the
// same share a row. Every other key is free.
struct CellPriceCase {
    std::vector<int> keys;
    Long inn, save;
};
// Keys in a row share the sum east + north (11 sums to 2, 66 to 12), and each save fee is twice
// the inn price; keys holding a 0 or 7, or a 6 beside a 1..4, are in no row and so cost nothing.
const CellPriceCase kCellPrices[] = {
    {{11}, 100, 200},
    {{12, 21}, 300, 600},
    {{13, 22, 31}, 500, 1000},
    {{14, 23, 32, 41}, 800, 1600},
    {{15, 24, 33, 42, 51}, 1000, 2000},
    {{25, 34, 43, 52}, 1500, 3000},
    {{35, 44, 53}, 2000, 4000},
    {{45, 54}, 2500, 5000},
    {{55}, 3500, 7000},
    {{56, 65}, 5000, 10000},
    {{66}, 10000, 20000},
};

TEST(Prices, InnAndSaveByCell) {
    // Every cell of the grid and a ring around it.
    for (Byte east = 0; east <= 7; ++east) {
        for (Byte north = 0; north <= 7; ++north) {
            const int key = east * 10 + north;
            Long inn = 0, save = 0;
            // Rows share no key, so at most one row matches; a miss leaves both prices at 0.
            for (const auto& row : kCellPrices) {
                if (std::find(row.keys.begin(), row.keys.end(), key) == row.keys.end()) continue;
                inn = row.inn;
                save = row.save;
            }
            const Progress p{east, north, 0};
            EXPECT_EQ(InnPrice(p), inn) << key;
            EXPECT_EQ(SaveFee(p), save) << key;
        }
    }
}

TEST(Prices, TrainingCostFollowsTheStatistic) {
    CharacterRecord h;
    h.maxHp = 57;
    h.maxMp = 3;
    h.strength = 11;
    h.stamina = 12;
    h.speed = 13;
    h.resist = 2;
    // ＨＰ costs its own value (57), ＭＰ and レジスト cost 25 a point plus 150, and 力, 体力 and スピード cost 5
    // a point (11 · 5 = 55).
    const Long expected[] = {57, 3 * 25 + 150, 55, 60, 65, 2 * 25 + 150};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(TrainingCost(h, i), expected[i]) << i;
    EXPECT_EQ(TrainingCost(h, 6), 0);
    EXPECT_EQ(TrainingCost(h, -1), 0);
    // 429496730 · 5 = 2147483650, three past 2147483647, so the cost must clamp there.
    h.strength = 429496730;  // five times it leaves the Long range: the top
    EXPECT_EQ(TrainingCost(h, 2), 2147483647);
}

TEST(Prices, StatNames) {
    const char* names[] = {"ＨＰ", "ＭＰ", "力", "体力", "スピード", "レジスト"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(StatName(i), names[i]);
    EXPECT_EQ(StatName(6), "");
    EXPECT_EQ(StatName(-1), "");
}

TEST(Prices, TrainingGainDraws) {
    // ＨＰ (index 0) starts at CLng(10^r + 1); each later draw below 0.5 lets the next draw add 1..5
    // (0.0 adds 1, 0.99 adds 5), and a draw of 0.5 or more stops. Indices 1..5 start at 1 and add
    // one per draw below 0.2.
    struct Case { int index; std::vector<float> draws; Long gain; } cases[] = {
        {0, {0.0f, 0.5f}, 2},                  // 10^0 + 1, then a stop
        {0, {0.99f, 0.7f}, 11},                // 10^0.99 + 1 = 10.77 rounds to 11
        {0, {0.5f, 0.4f, 0.0f, 0.4f, 0.99f, 0.9f}, 4 + 1 + 5},  // CLng(4.16) = 4, +1, +5, stop
        {0, {0.0f, 0.0f, 0.99f, 0.99f}, 2 + 5},
        {3, {0.2f}, 1},
        {1, {0.19f, 0.5f}, 2},
        {5, {0.0f, 0.1f, 0.19f, 0.2f}, 4},
        {6, {}, 0},
    };
    for (const auto& c : cases) {
        ScopedRandom guard;
        for (float r : c.draws) guard.Then(r);
        EXPECT_EQ(TrainingGain(c.index), c.gain) << c.index;
        EXPECT_EQ(Random().QueuedCount(), 0u) << "draws left for index " << c.index;
    }
}

}  // namespace
}  // namespace ostrel
