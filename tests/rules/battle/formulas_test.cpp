/*
 * Pins the battle arithmetic: DamageOf, HitChanceOf, the two waking checks and the attack wording,
 * each against tables of inputs and expected outputs. The commented quotients fit 2a² / (a + 2d)
 * for damage and 200h / (h + 2e) for hit chance, rounded half to even. The edge rows fix the
 * results for zero, negative and range-end inputs. The wording tests seed or script the random
 * source and check which words each set can produce.
 */
#include "battle/formulas.h"

#include <gtest/gtest.h>

#include <set>

#include "core/random.h"

namespace ostrel {
namespace {

// A non-positive attack gives 0. A defence that makes a + 2d zero or negative gives the undefended
// 2a: 10 against -5 is 20, while -4 still leaves 200 / 2 = 100.
TEST(DamageOf, FormulaAndEdges) {
    struct Case { Long a, d, out; } cases[] = {
        {10, 5, 10}, {10, 0, 20}, {0, 5, 0}, {-10, 5, 0}, {-10, -100, 0},
        {3, 1, 4},      // 18 / 5 = 3.6
        {5, 5, 3},      // 50 / 15 = 3.33
        {1, 1, 1},      // 2 / 3 = 0.67
        // A negative defence that cancels the attack: full undefended damage.
        {10, -5, 20}, {10, -50, 20},
        {10, -4, 100},  // 200 / 2
        // Exact halves go to the even neighbour.
        {10, 35, 2},    // 200 / 80 = 2.5
        {2, 7, 0},      // 8 / 16 = 0.5
        {6, 21, 2},     // 72 / 48 = 1.5
    };
    for (const auto& c : cases) EXPECT_EQ(DamageOf(c.a, c.d), c.out) << c.a << " vs " << c.d;
}

// 2000000000 against itself is 8e18 / 6e9 = 1333333333.3, which rounds to 1333333333. Any damage
// above 2147483647 comes back as 2147483647, as the last two rows show.
TEST(DamageOf, NumbersPastTheRangeStillGiveTheirDamage) {
    const Long max = 2147483647;
    struct Case {
        const char* what;
        long long a, d;
        Long out;
    } cases[] = {
        // 2d leaves the range: the damage it stands for, not an overflow.
        {"a defence of 2^30 and more", 1000, 1LL << 30, 0},
        {"both near the top", 2000000000, 2000000000, 1333333333},
        {"a defence below -2^30 is no defence", 1000, -(1LL << 30) - 1, 2000},
        {"the lowest defence", 1000, -2147483648LL, 2000},
        // A doubled attack or guard comes in as it is (berserk, shield).
        {"a berserk attack of twice the largest Long", 2LL * max, 1LL << 40, 16744512},
        {"a shield doubling the largest defence", 100, 2LL * max, 0},
        // The blow of the largest attack is too heavy for a Long.
        {"the largest attack against a small defence", max, 1000, max},
        {"twice a huge attack against a cancelled defence", 2000000000, -1073741824, max},
    };
    for (const auto& c : cases) EXPECT_EQ(DamageOf(c.a, c.d), c.out) << c.what;
}

// Only hit, evasion and the two status bytes are set. The attacker contributes its hitRate and
// spirit, and the defender its evasion and barrier.
Combatant Fighter(Long hit, Long evasion, Byte spirit = 0, Byte barrier = 0) {
    Combatant c;
    c.hitRate = hit;
    c.evasion = evasion;
    c.spirit = spirit;
    c.barrier = barrier;
    return c;
}

// The rows fix this order: 200h / (h + 2e) rounded, or 200 when e is zero or less; then a floor of
// 10; then spirit 2 doubles or spirit 1 halves; then barrier 2 halves, each halving rounded half
// to even. For example, 1 against 1000 gives 0.2, lifted to 10, halved to 5, then halved again to
// 2.5, which rounds to 2.
TEST(HitChanceOf, StepsInOrder) {
    struct Case { Long h, e; Byte spirit, barrier; Long out; } cases[] = {
        {10, 10, 0, 0, 67},    // 66.67
        {10, 0, 0, 0, 200},    {10, -3, 0, 0, 200},
        {0, 10, 0, 0, 10},     {-5, 0, 0, 0, 10},
        {1, 1000, 0, 0, 10},   // rounds below 10
        {1, 1000, 1, 0, 5},    // lower bound before halving
        {1, 1000, 1, 2, 2},    // both halvings: 5 / 2 = 2.5 -> 2
        {10, 0, 2, 0, 400},    {10, 0, 1, 0, 100},
        {10, 0, 0, 2, 100},    {10, 10, 2, 2, 67},
        {300, 0, 0, 0, 200},
        // Exact halves go to the even neighbour: 400 / 32 = 12.5, and the
        // halvings of an odd chance.
        {2, 15, 0, 0, 12},
        {2, 15, 0, 2, 6},      // 12 / 2
        {10, 15, 0, 0, 50},    // 2000 / 40
        {10, 15, 1, 0, 25},    // 50 / 2
        {10, 15, 1, 2, 12},    // 25 / 2 = 12.5
        {10, 14, 0, 2, 26},    // 2000 / 38 = 52.6 → 53, 53 / 2 = 26.5 → 26
        {2, 11, 1, 0, 8},      // 400 / 24 = 16.7 → 17, 17 / 2 = 8.5 → 8
        {2, 7, 0, 2, 12},      // 400 / 16 = 25, 25 / 2 = 12.5 → 12
        {2, 5, 0, 2, 16},      // 400 / 12 = 33.3 → 33, 33 / 2 = 16.5 → 16
    };
    for (const auto& c : cases)
        EXPECT_EQ(HitChanceOf(Fighter(c.h, 0, c.spirit), Fighter(0, c.e, 0, c.barrier)), c.out)
            << c.h << "/" << c.e << " spirit " << int(c.spirit) << " barrier " << int(c.barrier);
}

// The largest Longs still give the chance their ratio implies: 2147483647 on each side is 66.67,
// which rounds to 67 and is doubled by spirit 2 to 134.
TEST(HitChanceOf, TheWholeRangeOfNumbersGivesAChance) {
    struct Case { Long h, e; Byte spirit; Long out; } cases[] = {
        {2000000000, 2000000000, 0, 67},   // 2e2 · h / 3h
        {2147483647, 2147483647, 2, 134},  // 66.67 → 67, doubled
        {1, 2147483647, 0, 10},
        {2147483647, 1, 0, 200},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HitChanceOf(Fighter(c.h, 0, c.spirit), Fighter(0, c.e)), c.out) << c.h << "/" << c.e;
}

// Blood waking needs HP above 20 times the sleep depth, so at depth 5 an HP of 100 fails and 101
// passes. Guts waking needs MP above the depth itself, so 5 fails and 6 passes.
TEST(Waking, StrictlyGreaterThanTheCost) {
    Combatant c;
    c.sleepDepth = 5;
    c.hp = 100;
    EXPECT_EQ(CanBloodWake(c), 0);
    c.hp = 101;
    EXPECT_EQ(CanBloodWake(c), 1);
    c.mp = 5;
    EXPECT_EQ(CanGutsWake(c), 0);
    c.mp = 6;
    EXPECT_EQ(CanGutsWake(c), 1);
    // Twenty times a deep sleep is past the range: no HP can pay for it.
    c.sleepDepth = 1 << 30;
    c.hp = 2147483647;
    EXPECT_EQ(CanBloodWake(c), 0);
    c.sleepDepth = 107374182;  // 20 × = 2147483640
    EXPECT_EQ(CanBloodWake(c), 1);
}

// Comparing equal sets checks both that every word of a set appears over 400 seeded calls and that
// no other word does. Adjective sets 0 and 3 give an empty string, and noun set 0 always gives the
// same word.
TEST(AttackWords, EachSetAndOnlyItsWords) {
    ScopedRandom guard(11);
    const std::set<std::string> wild = {"荒れ狂った", "激しい", "嵐のような", "叫びたる", "獣と化した"};
    const std::set<std::string> calm = {"静かなる", "研ぎ澄まされた", "水面のような", "隙間を縫った", "芸術と化した"};
    std::set<std::string> seenWild, seenCalm, seenNoun1, seenNoun2;
    for (int i = 0; i < 400; ++i) {
        EXPECT_EQ(AttackAdjective(0), "");
        seenWild.insert(AttackAdjective(1));
        seenCalm.insert(AttackAdjective(2));
        EXPECT_EQ(AttackAdjective(3), "");
        EXPECT_EQ(AttackNoun(0), "攻撃");
        seenNoun1.insert(AttackNoun(1));
        seenNoun2.insert(AttackNoun(2));
    }
    EXPECT_EQ(seenWild, wild);
    EXPECT_EQ(seenCalm, calm);
    EXPECT_EQ(seenNoun1, (std::set<std::string>{"一撃", "斬撃"}));
    EXPECT_EQ(seenNoun2, (std::set<std::string>{"連撃", "斬撃"}));
}

// One queued draw is taken per call, in call order: 0.0 gives the first word of adjective set 1
// and 0.99 the last of set 2, while 0.4 and 0.6 pick the first entry of noun set 2 and the second
// of noun set 1.
TEST(AttackWords, DrawMapsToTheTableRow) {
    ScopedRandom guard;
    guard.Then(0.0f).Then(0.99f).Then(0.4f).Then(0.6f);
    EXPECT_EQ(AttackAdjective(1), "荒れ狂った");
    EXPECT_EQ(AttackAdjective(2), "芸術と化した");
    EXPECT_EQ(AttackNoun(2), "連撃");
    EXPECT_EQ(AttackNoun(1), "斬撃");
}

}  // namespace
}  // namespace ostrel
