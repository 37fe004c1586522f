#include <gtest/gtest.h>

#include <cmath>

#include "core/random.h"
#include "core/records.h"
#include "town/hero_roll.h"

namespace ostrel {
namespace {

// Scripted draws in the order the roll makes them; the test checks that the
// roll takes exactly these, no more and no fewer.
struct RollCase {
    const char* what;
    std::vector<float> draws;
    Long strength;
    const char* right;
    const char* left;
    const char* armour;
    const char* spell;
};

TEST(RollHero, DrawsInOrderAndEquipsByWeightAndStamina) {
    const std::vector<float> base = {
        0, 0, 0, 0,  // money: 10000^0 + 0 = 1
        0, 0,        // max HP: (1 + 15) + 1 = 17
        0.5f,        // max MP: no draw below 0.1
    };
    auto with = [&](std::vector<float> strength, std::vector<float> rest) {
        std::vector<float> v = base;
        v.insert(v.end(), strength.begin(), strength.end());
        v.insert(v.end(), {0, 0,     // stamina 7
                           0,        // speed 6
                           0.9f});   // resist 0
        v.insert(v.end(), rest.begin(), rest.end());
        return v;
    };
    const float kStr7[] = {0, 0};            // (1 + 5) + 1
    const float kStr11[] = {0.5f, 0.5f};     // 3.16 + 5 + 3.16
    const float kStr12[] = {0.5441f, 0.5441f};
    RollCase cases[] = {
        // 木刀 (weight 10) is too heavy for strength 7: both hands empty,
        // and no second weapon is drawn at all.
        {"too weak for the first weapon",
         with({kStr7[0], kStr7[1]}, {0.3f, 0.5f, 0.5f,  // weapon key 0: 木刀, no uncommon, no rare
                                     0, 0.5f,          // armour ジャージ needs stamina 8
                                     0.5f,             // magic: 1, no uncommon
                                     0.5f}),           // no spell
         7, "", "", "", ""},
        {"first fits, both together do not",
         with({kStr11[0], kStr11[1]}, {0.3f, 0.5f, 0.5f,   // 木刀 (10)
                                       0.6f, 0.5f, 0.5f,   // key 1: 小さな盾 (2): 12 > 11
                                       0.3f, 0.5f,         // ジーンズ (stamina 5)
                                       0.5f, 0.0f}),       // the one spell in ten: デルタの矢
         11, "木刀", "", "ジーンズ", "デルタの矢"},
        {"both weights exactly fit",
         with({kStr12[0], kStr12[1]}, {0.3f, 0.5f, 0.5f, 0.6f, 0.5f, 0.5f, 0.3f, 0.5f, 0.5f, 0.5f}),
         12, "木刀", "小さな盾", "ジーンズ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedRandom guard(99);
        for (float r : c.draws) guard.Then(r);
        Game game;
        game.hero.portrait[3][4] = 77;
        RollHero(game);
        EXPECT_EQ(Random().QueuedCount(), 0u) << "draws left over";
        const CharacterRecord& h = game.hero;
        EXPECT_EQ(h.money, 1);
        EXPECT_EQ(h.maxHp, 17);
        EXPECT_EQ(h.hp, 17);
        EXPECT_EQ(h.maxMp, 0);
        EXPECT_EQ(h.strength, c.strength);
        EXPECT_EQ(h.stamina, 7);
        EXPECT_EQ(h.speed, 6);
        EXPECT_EQ(h.resist, 0);
        EXPECT_EQ(TrimText(h.name), "");
        EXPECT_EQ(TrimLongText(h.talkLine), "「・・・」");
        EXPECT_EQ(TrimText(h.rightHand.name), c.right);
        EXPECT_EQ(TrimText(h.leftHand.name), c.left);
        EXPECT_EQ(TrimText(h.armour.name), c.armour);
        EXPECT_EQ(TrimText(h.Magic(1).name), c.spell);
        EXPECT_EQ(h.portrait[3][4], 77);  // untouched
        if (std::string(c.right).empty()) {
            EXPECT_EQ(h.rightHand, WeaponRecord{});
        }
    }
}

TEST(RollHero, CountedStatisticsStopAtTheFirstHighDraw) {
    ScopedRandom guard(1);
    for (float r : {0.f, 0.f, 0.f, 0.f, 0.f, 0.f}) guard.Then(r);
    guard.Then(0.05f).Then(0.0f).Then(0.0999f).Then(0.1f);  // three below 0.1: max MP 3
    for (float r : {0.f, 0.f, 0.f, 0.f, 0.f}) guard.Then(r);
    guard.Then(0.6f).Then(0.66f).Then(0.6667f);  // two below 2/3: resist 2
    Game game;
    RollHero(game);
    EXPECT_EQ(game.hero.maxMp, 3);
    EXPECT_EQ(game.hero.mp, 3);
    EXPECT_EQ(game.hero.resist, 2);
}

// Many seeded rolls stay inside the ranges the roll's formulas allow.
TEST(RollHero, TenThousandRollsStayInRange) {
    ScopedRandom guard(2024);
    Game game;
    for (int i = 0; i < 10000; ++i) {
        RollHero(game);
        const CharacterRecord& h = game.hero;
        ASSERT_GE(h.money, 1);
        ASSERT_LE(h.money, 10200);
        ASSERT_GE(h.maxHp, 17);
        ASSERT_LE(h.maxHp, 65);
        ASSERT_EQ(h.hp, h.maxHp);
        ASSERT_GE(h.maxMp, 0);
        ASSERT_EQ(h.mp, h.maxMp);
        ASSERT_GE(h.strength, 7);
        ASSERT_LE(h.strength, 25);
        ASSERT_GE(h.stamina, 7);
        ASSERT_LE(h.stamina, 25);
        ASSERT_GE(h.speed, 6);
        ASSERT_LE(h.speed, 15);
        ASSERT_GE(h.resist, 0);
        // What the hero carries is never heavier than the hero can bear.
        ASSERT_LE(h.rightHand.weight + h.leftHand.weight, h.strength);
        ASSERT_LE(h.armour.requiredStamina, h.stamina);
        for (int s = 2; s <= 10; ++s) ASSERT_EQ(TrimText(h.Magic(s).name), "");
    }
}

}  // namespace
}  // namespace ostrel

namespace ostrel {
namespace {

// Fractional draws: money, ＨＰ and speed are rounded to the nearest whole
// number, not cut; armour needs stamina of at least its requirement; one
// spell in ten.
TEST(RollHero, RoundsToNearestAndKeepsArmourAtExactStamina) {
    struct Case {
        const char* what;
        float spellDraw;
        const char* spell;
    } cases[] = {{"a draw of 0.09 brings the spell", 0.09f, "デルタの矢"}, {"0.1 does not", 0.1f, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedRandom guard(7);
        for (float r : {0.75f, 0.75f, 0.75f, 0.0f,  // money 10000^0.421875 = 48.7
                        0.5f, 0.6f,                 // max ＨＰ (5 + 15) + 6.9 = 26.9
                        0.5f,                       // max ＭＰ 0
                        0.0f, 0.0f,                 // strength 7
                        0.30103f, 0.0f,             // stamina (2 + 5) + 1 = 8
                        0.75f,                      // speed 5.62 + 5 = 10.62
                        0.9f,                       // resist 0
                        0.3f, 0.5f, 0.5f,           // 木刀 (weight 10): too heavy
                        0.0f, 0.5f,                 // ジャージ: needs stamina 8
                        0.5f})                      // magic: デルタの矢
            guard.Then(r);
        guard.Then(c.spellDraw);
        Game game;
        RollHero(game);
        EXPECT_EQ(Random().QueuedCount(), 0u);
        EXPECT_EQ(game.hero.money, 49);
        EXPECT_EQ(game.hero.maxHp, 27);
        EXPECT_EQ(game.hero.stamina, 8);
        EXPECT_EQ(game.hero.speed, 11);
        EXPECT_EQ(TrimText(game.hero.armour.name), "ジャージ");
        EXPECT_EQ(TrimText(game.hero.Magic(1).name), c.spell);
    }
}

}  // namespace
}  // namespace ostrel
