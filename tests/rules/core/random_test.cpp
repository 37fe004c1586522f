/*
 * Tests the shared random source behind Rnd, RandomBelow and RandomFactor. A ScopedRandom guard
 * seeds the generator and holds a queue of scripted values. Queued values are returned before any
 * generated draw, and the earlier queue comes back when the guard ends. An observer set on
 * Random() receives each value as it is returned.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/random.h"

namespace ostrel {
namespace {

TEST(RandomSource, QueuedValuesComeFirstInOrderThenTheGenerator) {
    // Seed 7 drives the generator once the two queued values, 0.25 then 0.75, have been used up.
    ScopedRandom guard(7);
    guard.Then(0.25f).Then(0.75f);
    EXPECT_EQ(Rnd(), 0.25);
    EXPECT_EQ(Rnd(), 0.75);
    EXPECT_EQ(Random().QueuedCount(), 0u);
    double r = Rnd();
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, 1.0);
}

TEST(RandomSource, SameSeedSameSequence) {
    double a[5], b[5];
    {
        ScopedRandom guard(42);
        for (double& v : a) v = Rnd();
    }
    {
        ScopedRandom guard(42);
        for (double& v : b) v = Rnd();
    }
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a[i], b[i]);
}

TEST(RandomSource, DrawsAre24BitFractionsBelowOne) {
    ScopedRandom guard(3);
    for (int i = 0; i < 20000; ++i) {
        float r = Random().Next();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        // Multiplying by 2^24 must give a whole number, so every draw is k/2^24 for some whole k.
        float scaled = r * 16777216.0f;
        ASSERT_EQ(scaled, std::floor(scaled)) << "not a multiple of 2^-24";
        ASSERT_LT(RandomBelow(300), 300);
    }
}

TEST(RandomSource, ScriptedValuesAreKeptInsideTheUnitInterval) {
    ScopedRandom guard;
    // Scripted values are forced into [0, 1): 1.0 comes back below one, and both -0.5 and NaN come
    // back as 0.
    guard.Then(1.0f).Then(-0.5f).Then(std::nanf(""));
    EXPECT_LT(Rnd(), 1.0);
    EXPECT_EQ(Rnd(), 0.0);
    EXPECT_EQ(Rnd(), 0.0);
}

TEST(RandomSource, GuardRestoresTheQueue) {
    ScopedRandom outer;
    outer.Then(0.5f);
    {
        // The inner guard's queued 0.1 is dropped when the guard ends, so the outer queue's 0.5 is
        // the next draw.
        ScopedRandom inner;
        inner.Then(0.1f);
    }
    EXPECT_EQ(Rnd(), 0.5);
}

// A recording sees every draw, queued or generated, exactly as the game got
// it, and nothing once it lets go.
TEST(RandomSource, TheObserverSeesEveryDrawAsItIsReturned) {
    ScopedRandom guard(3);
    std::vector<float> seen;
    Random().SetObserver([&seen](float r) { seen.push_back(r); });
    guard.Then(0.125f).Then(0.0f);
    std::vector<double> got;
    // Two queued draws come first, then two from the generator. The fifth draw, taken after the
    // observer is cleared, must not be recorded, so seen holds exactly four values.
    for (int i = 0; i < 4; ++i) got.push_back(Rnd());
    Random().SetObserver(nullptr);
    Rnd();
    ASSERT_EQ(seen.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(static_cast<double>(seen[i]), got[i]) << i;
    EXPECT_EQ(seen[0], 0.125f);
    EXPECT_EQ(seen[1], 0.0f);
}

TEST(RandomFactor, SpansPointEightToOnePointTwo) {
    ScopedRandom guard;
    // A draw of 0 gives 0.8 and 0.5 gives 1.0. The largest float below one gives a value just
    // under 1.2, so the upper end is never reached.
    guard.Then(0.0f).Then(0.5f).Then(std::nextafter(1.0f, 0.0f));
    EXPECT_DOUBLE_EQ(RandomFactor(), 0.8);
    EXPECT_DOUBLE_EQ(RandomFactor(), 1.0);
    double top = RandomFactor();
    EXPECT_LT(top, 1.2);
    EXPECT_GT(top, 1.19999);
}

}  // namespace
}  // namespace ostrel
