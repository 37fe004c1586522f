/*
 * Tests the town services that change a hero record: the inn, training and renaming. Each case
 * copies the record first and compares it whole afterwards, so any field other than the intended
 * ones moving fails the test. Training is fed scripted draws and the queue must be empty after
 * each call, which pins the number of draws a training takes as well as its result.
 */
#include "town/services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/random.h"
#include "core/records.h"
#include "town/prices.h"

namespace ostrel {
namespace {

// hp and mp sit well below their maxima, so a stay that restores them shows up.
CharacterRecord Tired() {
    CharacterRecord h;
    h.maxHp = 40;
    h.hp = 3;
    h.maxMp = 6;
    h.mp = 0;
    h.strength = 12;
    h.stamina = 11;
    h.speed = 9;
    h.resist = 1;
    return h;
}

TEST(Inn, PaysAndRestoresOrChangesNothing) {
    // A stay succeeds exactly when money covers the price; it then takes the price and sets hp and
    // mp to their maxima, and otherwise the whole record stays as it was.
    struct Case { Long money, price; bool stays; Long moneyAfter; } cases[] = {
        {100, 100, true, 0},  // exactly the price leaves nothing
        {150, 100, true, 50},
        {99, 100, false, 99},
        {0, 0, true, 0},  // a cell without a price
    };
    for (const auto& c : cases) {
        CharacterRecord h = Tired();
        h.money = c.money;
        const CharacterRecord before = h;
        EXPECT_EQ(StayAtInn(h, c.price), c.stays) << c.money << " for " << c.price;
        EXPECT_EQ(h.money, c.moneyAfter);
        if (c.stays) {
            EXPECT_EQ(h.hp, 40);
            EXPECT_EQ(h.mp, 6);
        } else {
            EXPECT_EQ(h, before);
        }
    }
}

TEST(Training, GainIsCappedAtTheStrongest) {
    // Gains are cut so the value never passes 999999: 999990 + 10 gives 9, and any value at or
    // above 999999, up to 2147483647, gets 0.
    struct Case { Long value, gain, capped; } cases[] = {
        {10, 7, 7},           {999990, 9, 9}, {999990, 10, 9}, {999998, 1, 1},
        {999998, 11, 1},      {999999, 3, 0}, {1000000, 3, 0},  {2147483647, 1, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(CappedGain(c.value, c.gain), c.capped) << c.value << " + " << c.gain;
}

struct TrainCase {
    const char* what;
    int index;
    Long value;  // the statistic before
    Long money;
    // All of these must be consumed by the one Train call.
    std::vector<float> draws;
    TrainingOutcome outcome;
    Long gain;
};

TEST(Training, OneTrainingOfEachKind) {
    // Money equals or exceeds each cost: ＨＰ 40 costs 40, ＭＰ 3 costs 225, 力 12 costs 60, レジスト 12
    // costs 450. Near the limit the raw gain is still drawn (0.0, 0.0, 0.9 gives 3 for 力; 10^0.9 +
    // 1 = 8.94 gives 9 for ＨＰ) and then capped to 1, and at 999999 the draw is made but the
    // outcome is AtLimit and no money is taken.
    const TrainCase cases[] = {
        // ＨＰ: CLng(10^r + 1), then one chance in two of 1..5 more, again.
        {"ＨＰ, least", kStatMaxHp, 40, 40, {0.0f, 0.5f}, TrainingOutcome::Trained, 2},
        {"ＨＰ, two extra steps", kStatMaxHp, 40, 100, {0.5f, 0.2f, 0.9f, 0.4f, 0.0f, 0.7f},
         TrainingOutcome::Trained, 4 + 5 + 1},
        {"ＭＰ, once", kStatMaxMp, 3, 225, {0.2f}, TrainingOutcome::Trained, 1},
        {"ＭＰ, three draws below 0.2", kStatMaxMp, 3, 225, {0.1f, 0.0f, 0.19f, 0.5f}, TrainingOutcome::Trained, 4},
        {"力", kStatStrength, 12, 60, {0.9f}, TrainingOutcome::Trained, 1},
        {"体力", kStatStamina, 12, 60, {0.1f, 0.9f}, TrainingOutcome::Trained, 2},
        {"スピード", kStatSpeed, 12, 60, {0.9f}, TrainingOutcome::Trained, 1},
        {"レジスト", kStatResist, 12, 450, {0.9f}, TrainingOutcome::Trained, 1},
        {"one short of the cost", kStatStrength, 12, 59, {}, TrainingOutcome::NoMoney, 0},
        {"999998 takes exactly 1", kStatStrength, 999998, 5000000, {0.0f, 0.0f, 0.9f}, TrainingOutcome::Trained, 1},
        {"999998 ＨＰ takes exactly 1", kStatMaxHp, 999998, 999998, {0.9f, 0.9f}, TrainingOutcome::Trained, 1},
        {"999999 is the limit", kStatStrength, 999999, 5000000, {0.9f}, TrainingOutcome::AtLimit, 0},
        {"999999 ＭＰ is the limit", kStatMaxMp, 999999, 30000000, {0.9f}, TrainingOutcome::AtLimit, 0},
    };
    for (const auto& c : cases) {
        CharacterRecord h = Tired();
        // TrainedValue yields a writable reference to the statistic picked by index, used here to
        // seed it and below to build the expected record.
        TrainedValue(h, c.index) = c.value;
        h.money = c.money;
        // Taken from the value before the gain, since a successful training must lower money by
        // exactly this.
        const Long cost = TrainingCost(h, c.index);
        const CharacterRecord before = h;
        ScopedRandom random;
        for (float r : c.draws) random.Then(r);

        const Training t = Train(h, c.index);
        EXPECT_EQ(t.outcome, c.outcome) << c.what;
        EXPECT_EQ(t.gain, c.gain) << c.what;
        EXPECT_EQ(Random().QueuedCount(), 0u) << c.what << ": every scripted draw is used";
        CharacterRecord expected = before;
        // Only Trained moves the statistic and the money; NoMoney and AtLimit leave the record
        // equal to before.
        if (c.outcome == TrainingOutcome::Trained) {
            TrainedValue(expected, c.index) = c.value + c.gain;
            expected.money = c.money - cost;
        }
        // Nothing else moves: ＨＰ and ＭＰ training leave hp and mp alone.
        EXPECT_EQ(h, expected) << c.what;
    }
}

TEST(Training, ErrorsChangeNothing) {
    CharacterRecord h = Tired();
    h.money = 1000;
    const CharacterRecord before = h;
    // Indices outside 0..5 throw GameError and leave the record unchanged.
    EXPECT_THROW(Train(h, 6), GameError);
    EXPECT_THROW(Train(h, -1), GameError);
    EXPECT_EQ(h, before);
    // The cost clamps at 2147483647, so 1000 money gives NoMoney rather than an overflowed,
    // possibly small cost.
    h.strength = 429496730;  // its cost stops at the top of the Long range
    EXPECT_EQ(Train(h, kStatStrength).outcome, TrainingOutcome::NoMoney);
}

TEST(Rename, TargetsAndTheirNames) {
    CharacterRecord h;
    h.rightHand.name = SetTextField("木刀");
    h.leftHand.name = SetTextField("盾");
    h.armour.name = SetTextField("ジャージ");
    h.Magic(4).name = SetTextField("シータの水");
    EXPECT_EQ(TrimText(RenamedName(h, kRenameRightHand, 0)), "木刀");
    EXPECT_EQ(TrimText(RenamedName(h, kRenameLeftHand, 0)), "盾");
    EXPECT_EQ(TrimText(RenamedName(h, kRenameArmour, 0)), "ジャージ");
    EXPECT_EQ(TrimText(RenamedName(h, kRenameSpell, 4)), "シータの水");
    // Spell slots run 1..10, so 0 and 11 throw; the targets 4 and -1 throw too, while for hand and
    // armour targets the slot is passed as 0.
    EXPECT_THROW(RenamedName(h, kRenameSpell, 0), GameError);
    EXPECT_THROW(RenamedName(h, kRenameSpell, 11), GameError);
    EXPECT_THROW(RenamedName(h, 4, 0), GameError);
    EXPECT_THROW(RenamedName(h, -1, 0), GameError);
}

TEST(Rename, MoneyFirstThenTheName) {
    struct Case {
        const char* what;
        Long money, price;
        std::string name;
        RenameOutcome outcome;
    } cases[] = {
        {"renamed", 100, 30, "月光", RenameOutcome::Renamed},
        {"the same name still costs", 30, 30, "木刀", RenameOutcome::Renamed},
        {"free", 0, 0, "棒", RenameOutcome::Renamed},
        {"empty name", 100, 30, "", RenameOutcome::NoName},
        {"too little money", 29, 30, "月光", RenameOutcome::NoMoney},
        {"too little money wins over an empty name", 29, 30, "", RenameOutcome::NoMoney},
    };
    // Money is checked before the name: with too little money an empty name still gives NoMoney,
    // and renaming to the same name still charges the price.
    for (const auto& c : cases) {
        CharacterRecord h;
        // Six numbers follow the name; the whole-record compare below shows only the name and the
        // money change.
        h.rightHand = {SetTextField("木刀"), 10, 0, 0, 0, 10, 30};
        h.money = c.money;
        const CharacterRecord before = h;
        EXPECT_EQ(Rename(h, kRenameRightHand, 0, c.price, c.name), c.outcome) << c.what;
        CharacterRecord expected = before;
        if (c.outcome == RenameOutcome::Renamed) {
            expected.money = c.money - c.price;
            expected.rightHand.name = SetTextField(c.name);
        }
        EXPECT_EQ(h, expected) << c.what;
    }
}

TEST(Rename, ASpellKeepsEverythingButItsName) {
    CharacterRecord h;
    h.money = 5000;
    // Every number of the spell must survive the rename; 5000 money less the 4500 price leaves
    // 500.
    h.Magic(2) = MagicRecord{SetTextField("イオタの天使"), 10, 20, 1000, 4500};
    EXPECT_EQ(Rename(h, kRenameSpell, 2, 4500, "天使"), RenameOutcome::Renamed);
    EXPECT_EQ(h.Magic(2), (MagicRecord{SetTextField("天使"), 10, 20, 1000, 4500}));
    EXPECT_EQ(h.money, 500);
}

}  // namespace
}  // namespace ostrel
