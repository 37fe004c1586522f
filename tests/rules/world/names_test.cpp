/*
 * Checks the three name lists and the pickers built on them. Each list answers only its own band
 * of indices (0–49, 100–149 and 200–249) and gives an empty string elsewhere, so a picker that
 * draws one index out of 300 must draw again when it lands on a gap. Tests queue exact draws
 * through ScopedRandom and read QueuedCount afterwards to learn how many draws a call used.
 */
#include "world/names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/random.h"

namespace ostrel {
namespace {

// A draw r with Int(r * n) == v.
float Draw(int v, int n) { return (static_cast<float>(v) + 0.5f) / static_cast<float>(n); }

// Cases cover both ends of each band, the gaps just beside them and the extreme Integer values.
TEST(NameLists, EachListHoldsOnlyItsOwnIndices) {
    struct Case {
        Integer index;
        std::string a, c, b;
    } cases[] = {
        {0, "モンタナ", "", ""},
        {49, "コヨール", "", ""},
        {100, "", "ジェニー", ""},
        {127, "", "レミ＝スィーン", ""},
        {149, "", "アフリア", ""},
        {200, "", "", "トトナ"},
        {249, "", "", "クローネン"},
        {-1, "", "", ""},
        {50, "", "", ""},
        {99, "", "", ""},
        {150, "", "", ""},
        {199, "", "", ""},
        {250, "", "", ""},
        {300, "", "", ""},
        {32767, "", "", ""},
        {-32768, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(NameListA(c.index), c.a);
        EXPECT_EQ(NameListC(c.index), c.c);
        EXPECT_EQ(NameListB(c.index), c.b);
    }
}

// Drives a picker through every one of its 300 draws. An index without a
// name must be drawn again: the test then offers `fallback`.
std::set<std::string> Sweep(std::string (*picker)(), int fallback, const std::string& fallbackName) {
    std::set<std::string> seen;
    for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE(i);
        ScopedRandom random;
        // The trailing 0.5 keeps the queue from running empty, so the count left still tells one
        // draw from two.
        random.Then(Draw(i, 300)).Then(Draw(fallback, 300)).Then(0.5f);
        std::string name = picker();
        EXPECT_FALSE(name.empty());
        // Two values left means only the first draw was taken, so the name belongs to index i.
        if (Random().QueuedCount() == 2) {
            seen.insert(name);  // taken at the first draw
        } else {
            // Otherwise index i was a gap, and the single redraw must land on the fallback index.
            EXPECT_EQ(Random().QueuedCount(), 1u) << "drew again more than once";
            EXPECT_EQ(name, fallbackName);
        }
    }
    return seen;
}

TEST(AnyName, ReachesEachOfTheHundredFiftyNamesAndNothingElse) {
    std::set<std::string> seen = Sweep(&AnyName, 0, "モンタナ");
    // 300 draws give 150 names, so exactly half of the indices are gaps.
    EXPECT_EQ(seen.size(), 150u);
    for (Integer i = 0; i < 300; ++i) {
        std::string listed = NameListA(i) + NameListC(i) + NameListB(i);
        if (!listed.empty()) {
            EXPECT_EQ(seen.count(listed), 1u) << listed;
        }
    }
    EXPECT_EQ(seen.count("モンタナ"), 1u);
    EXPECT_EQ(seen.count("アフリア"), 1u);
    EXPECT_EQ(seen.count("クローネン"), 1u);
}

// A draw's index is the list index itself: 201 and 248 both land in list B.
TEST(AnyName, MapsEachHundredToItsList) {
    struct Case {
        int draw;
        std::string name;
    } cases[] = {{1, "プルーニャ"}, {101, "サリー"}, {201, "エルントトナ"}, {248, "フェージオン"}};
    for (const Case& c : cases) {
        ScopedRandom random;
        random.Then(Draw(c.draw, 300));
        EXPECT_EQ(AnyName(), c.name) << c.draw;
    }
}

TEST(NameFromAB, NeverTakesListC) {
    std::set<std::string> seen = Sweep(&NameFromAB, 201, "エルントトナ");
    // Only the names of lists A and B, fifty each, come out of the sweep.
    EXPECT_EQ(seen.size(), 100u);
    EXPECT_EQ(seen.count("モンタナ"), 1u);
    EXPECT_EQ(seen.count("トトナ"), 1u);
    EXPECT_EQ(seen.count("ジェニー"), 0u);
}

TEST(NameFromCB, NeverTakesListA) {
    std::set<std::string> seen = Sweep(&NameFromCB, 201, "エルントトナ");
    EXPECT_EQ(seen.size(), 100u);
    EXPECT_EQ(seen.count("ジェニー"), 1u);
    EXPECT_EQ(seen.count("トトナ"), 1u);
    EXPECT_EQ(seen.count("モンタナ"), 0u);
}

// The first two draws give the hero's own name and are refused; the third, index 2, is kept,
// leaving only the final 0.5 queued.
TEST(RivalName, RedrawsWhileTheNameIsTheHeros) {
    CharacterRecord hero;
    hero.name = SetTextField("モンタナ");
    ScopedRandom random;
    random.Then(Draw(0, 300)).Then(Draw(0, 300)).Then(Draw(2, 300)).Then(0.5f);
    EXPECT_EQ(RivalName(hero), "ドゥルーニャ");
    EXPECT_EQ(Random().QueuedCount(), 1u);
}

TEST(RivalName, ComparesTheStoredNameExactly) {
    // A trailing blank is part of the name: "モンタナ" is another person.
    CharacterRecord hero;
    hero.name = SetTextField("モンタナ ");
    ScopedRandom random;
    random.Then(Draw(0, 300));
    EXPECT_EQ(RivalName(hero), "モンタナ");
}

// The seeded run meets 149 names: every listed name except the hero's.
TEST(RivalName, AHeroCalledMontanaNeverMeetsAMontana) {
    CharacterRecord hero;
    hero.name = SetTextField("モンタナ");
    ScopedRandom random(2024);
    std::set<std::string> seen;
    for (int i = 0; i < 20000; ++i) {
        std::string name = RivalName(hero);
        ASSERT_NE(name, "モンタナ");
        seen.insert(name);
    }
    EXPECT_EQ(seen.size(), 149u);
}

}  // namespace
}  // namespace ostrel
