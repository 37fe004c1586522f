#include <gtest/gtest.h>

#include "core/random.h"
#include "town/prices.h"

namespace ostrel {
namespace {

TEST(Prices, InnAndSaveByCell) {
    struct Case { Byte east, north; Long inn, save; } cases[] = {
        {1, 1, 100, 200},   {1, 2, 300, 600},   {2, 1, 300, 600},   {3, 1, 500, 1000},  {4, 1, 800, 1600},
        {1, 5, 1000, 2000}, {5, 1, 1000, 2000}, {2, 5, 1500, 3000}, {5, 2, 1500, 3000}, {4, 4, 2000, 4000},
        {4, 5, 2500, 5000}, {5, 5, 3500, 7000}, {5, 6, 5000, 10000}, {6, 5, 5000, 10000}, {6, 6, 10000, 20000},
        {6, 1, 0, 0},       {0, 0, 0, 0},       {1, 6, 0, 0},
    };
    for (const auto& c : cases) {
        Progress p{c.east, c.north, 0};
        EXPECT_EQ(InnPrice(p), c.inn) << int(c.east) << int(c.north);
        EXPECT_EQ(SaveFee(p), c.save) << int(c.east) << int(c.north);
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
    const Long expected[] = {57, 3 * 25 + 150, 55, 60, 65, 2 * 25 + 150};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(TrainingCost(h, i), expected[i]) << i;
    EXPECT_EQ(TrainingCost(h, 6), 0);
    EXPECT_EQ(TrainingCost(h, -1), 0);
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
