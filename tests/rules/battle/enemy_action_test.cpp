/*
 * Pins the choice an opponent makes each turn. ChooseEnemyAction takes the game, an opponent and a
 * spell record to fill, and returns an action code; it writes the spell only when it casts. Each
 * table case builds an opponent from Opp and queues exactly the draws that choice should take,
 * plus one spare. RunCases then checks the action, the spell and how many draws are left. In the
 * cases shown, sleep comes before everything, codes from 1000 and 2000 up name a spell directly, 1
 * to 28 are patterns, and 9999 reads the stored rival's own slots in the RasetsuAction fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/enemy_action.h"
#include "core/random.h"
#include "core/records.h"
#include "world/spells.h"

namespace ostrel {
namespace {

// Gives the centre of slice v when [0, 1) is cut into n equal slices, e.g. Draw(1, 5) = 1.5 / 5 =
// 0.3. Sitting mid-slice leaves room on either side, so a pick among n read from this draw is v.
float Draw(int v, int n) { return (static_cast<float>(v) + 0.5f) / static_cast<float>(n); }

// Marks a case that must not cast; RunCases then demands that the spell record still equal
// Earlier().
constexpr Long kNoSpell = -999;

// An opponent for one case; fields not named keep their defaults.
struct Opp {
    // Tactics 1 is the plain-attack pattern, so a case that names no tactics expects an attack.
    // With hp equal to maxHp, the wound test (a draw over max HP compared with hp) cannot pass
    // unless hp is lowered.
    Long tactics = 1;
    Long mp = 0, maxMp = 1000, hp = 100, maxHp = 100;
    Byte spirit = 0, swordArt = 0, barrier = 0, reflect = 0;
    Long sleepDepth = 0;
};

// Copies only the fields Opp carries; every other Combatant field keeps its default value.
Combatant Make(const Opp& o) {
    Combatant c;
    c.name = SetTextField("敵");
    c.tactics = o.tactics;
    c.mp = o.mp;
    c.maxMp = o.maxMp;
    c.hp = o.hp;
    c.maxHp = o.maxHp;
    c.spirit = o.spirit;
    c.swordArt = o.swordArt;
    c.barrier = o.barrier;
    c.reflect = o.reflect;
    c.sleepDepth = o.sleepDepth;
    return c;
}

struct Case {
    Opp opp;
    // The values queued for this case, in the order the choice should take them; both their effect
    // and their count are checked.
    std::vector<float> draws;
    Long action;
    Long spell;  // kNoSpell when nothing is cast
};

// A recognisable spell (power 7) put in before each call. It tells a choice that leaves the record
// alone apart from one that overwrites it with any spell, including an empty record.
MagicRecord Earlier() {
    MagicRecord m;
    m.name = SetTextField("前の呪文");
    m.power = 7;
    return m;
}

// Runs each case with exactly its draws queued plus one spare, and checks
// the action, the spell, and that the draws taken are exactly those listed.
void RunCases(const std::vector<Case>& cases) {
    // One game serves every case in a list; only the opponent and the draws change between cases.
    Game game;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << "case " << i << " tactics " << c.opp.tactics << " mp " << c.opp.mp);
        ScopedRandom random;
        for (float r : c.draws) random.Then(r);
        // This is the spare: taking one draw too many uses it up and leaves zero queued, and
        // taking one too few leaves two; either fails the count check below.
        random.Then(0.999f);
        MagicRecord spell = Earlier();
        EXPECT_EQ(ChooseEnemyAction(game, Make(c.opp), spell), c.action);
        if (c.spell == kNoSpell) {
            EXPECT_EQ(spell, Earlier()) << "spell changed without a cast";
        } else {
            // Comparing the names first makes a wrong pick show up as two readable names before
            // the whole-record comparison.
            EXPECT_EQ(TrimText(spell.name), TrimText(GetSpell(c.spell).name));
            EXPECT_EQ(spell, GetSpell(c.spell));
        }
        // Exactly one left means every listed draw was taken and the spare was not.
        EXPECT_EQ(Random().QueuedCount(), 1u) << "draws taken differ from the listed ones";
    }
}

// k1in5 = 0.1 and kNot5 = 0.3 are slices 0 and 1 of 5; k1in10 = 0.05 and kNot10 = 0.95 are slices
// 0 and 9 of 10; k1in3 ≈ 0.167 and kNot3 = 0.5 are slices 0 and 1 of 3. In these cases the slice-0
// value is the one that fires a one-in-n chance.
const float k1in5 = Draw(0, 5), kNot5 = Draw(1, 5);
const float k1in10 = Draw(0, 10), kNot10 = Draw(9, 10);
const float k1in3 = Draw(0, 3), kNot3 = Draw(1, 3);

// A positive sleep depth gives kEnemyAsleep with no draw for every tactics value tried, from 0 and
// the spell codes to the rival's 9999.
TEST(ChooseEnemyAction, AsleepBeforeAnything) {
    RunCases({
        {{.tactics = 1, .sleepDepth = 1}, {}, kEnemyAsleep, kNoSpell},
        {{.tactics = 6, .mp = 100, .sleepDepth = 30}, {}, kEnemyAsleep, kNoSpell},
        {{.tactics = 1051, .mp = 5, .sleepDepth = 2}, {}, kEnemyAsleep, kNoSpell},
        {{.tactics = 2106, .mp = 50, .sleepDepth = 1}, {}, kEnemyAsleep, kNoSpell},
        {{.tactics = 9999, .sleepDepth = 1}, {}, kEnemyAsleep, kNoSpell},
        {{.tactics = 0, .sleepDepth = 1}, {}, kEnemyAsleep, kNoSpell},
    });
}

// Zero, negative, 29 (one past the last pattern tested) and 999 (just under the spell codes) take
// no draw and give no action.
TEST(ChooseEnemyAction, CodesWithoutARuleGiveNoAction) {
    RunCases({
        {{.tactics = 0}, {}, kEnemyNoAction, kNoSpell},
        {{.tactics = -1}, {}, kEnemyNoAction, kNoSpell},
        {{.tactics = 29}, {}, kEnemyNoAction, kNoSpell},
        {{.tactics = 999}, {}, kEnemyNoAction, kNoSpell},
    });
}

// Affordability is checked against each spell's own cost: MP 0 blocks spell 51 but not 64 or 0,
// and even negative MP casts 110. A 2000 code takes its one-in-five draw whether or not the MP
// then suffices, as the 2106 case at MP 11 shows.
TEST(ChooseEnemyAction, SpellCodes) {
    RunCases({
        // 1000 + n: whenever affordable
        {{.tactics = 1051, .mp = 1}, {}, kEnemyCast, 51},
        {{.tactics = 1051, .mp = 0}, {}, kEnemyAttack, kNoSpell},
        {{.tactics = 1064, .mp = 0}, {}, kEnemyCast, 64},
        {{.tactics = 1110, .mp = -5}, {}, kEnemyCast, 110},
        {{.tactics = 1000, .mp = 0}, {}, kEnemyCast, 0},
        // 2000 + n: one turn in five, when affordable
        {{.tactics = 2106, .mp = 12}, {k1in5}, kEnemyCast, 106},
        {{.tactics = 2106, .mp = 12}, {kNot5}, kEnemyAttack, kNoSpell},
        {{.tactics = 2106, .mp = 11}, {k1in5}, kEnemyAttack, kNoSpell},
        {{.tactics = 2088, .mp = 0}, {k1in5}, kEnemyCast, 88},
    });
}

// Pattern 4 takes its one-in-five first. At MP 4 spell 58 is not cast, so it goes on to the wound
// draw: Draw(50, 100) gives 50, above hp 10, and heals with 25, while Draw(5, 100) gives 5, not
// above 10, and attacks. Pattern 5 casts even at the default MP 0; its first draw of three picks a
// branch, and only branches 0 and 2 draw again. In pattern 8 each option spends its draw even when
// a status rules it out, so with barrier 1 the draws that would pick 35 and 36 pass on to 37, and
// reflect 1 turns that last one into an attack.
TEST(ChooseEnemyAction, PatternsOneToNine) {
    RunCases({
        {{.tactics = 1}, {}, kEnemyAttack, kNoSpell},
        // 2: wounded (a draw over max HP above HP) and MP above the cost
        {{.tactics = 2, .mp = 4, .hp = 40}, {Draw(41, 100)}, kEnemyCast, 25},
        {{.tactics = 2, .mp = 3, .hp = 40}, {Draw(41, 100)}, kEnemyAttack, kNoSpell},
        {{.tactics = 2, .mp = 4, .hp = 40}, {Draw(40, 100)}, kEnemyAttack, kNoSpell},
        {{.tactics = 3, .mp = 10}, {k1in5}, kEnemyCast, 52},
        {{.tactics = 3, .mp = 9}, {k1in5}, kEnemyGuard, kNoSpell},
        {{.tactics = 3, .mp = 10}, {kNot5}, kEnemyGuard, kNoSpell},
        {{.tactics = 4, .mp = 5}, {k1in5}, kEnemyCast, 58},
        {{.tactics = 4, .mp = 4, .hp = 10}, {k1in5, Draw(50, 100)}, kEnemyCast, 25},
        {{.tactics = 4, .mp = 4, .hp = 10}, {kNot5, Draw(5, 100)}, kEnemyAttack, kNoSpell},
        {{.tactics = 5}, {Draw(0, 3), k1in5}, kEnemyCast, 54},
        {{.tactics = 5}, {Draw(0, 3), kNot5}, kEnemyCast, 53},
        {{.tactics = 5}, {Draw(1, 3)}, kEnemyCast, 55},
        {{.tactics = 5}, {Draw(2, 3), k1in5}, kEnemyCast, 57},
        {{.tactics = 5}, {Draw(2, 3), kNot5}, kEnemyCast, 56},
        {{.tactics = 6, .mp = 99}, {}, kEnemyCast, 59},
        {{.tactics = 6, .mp = 100}, {}, kEnemyCast, 60},
        {{.tactics = 7}, {k1in10}, kEnemyCast, 61},
        {{.tactics = 7}, {kNot10, Draw(0, 4)}, kEnemyCast, 62},
        {{.tactics = 7}, {kNot10, Draw(1, 4)}, kEnemyAttack, kNoSpell},
        // 8: six options, each drawing when reached
        {{.tactics = 8, .mp = 11, .hp = 50}, {Draw(60, 100)}, kEnemyCast, 26},
        {{.tactics = 8, .mp = 10, .hp = 100}, {Draw(99, 100), k1in5}, kEnemyCast, 65},
        {{.tactics = 8, .mp = 10, .hp = 100}, {Draw(99, 100), kNot5, k1in5}, kEnemyCast, 17},
        {{.tactics = 8, .mp = 11, .hp = 100}, {Draw(99, 100), kNot5, kNot5, k1in5}, kEnemyCast, 35},
        {{.tactics = 8, .mp = 9, .hp = 100, .barrier = 0}, {Draw(99, 100), kNot5, kNot5, kNot5, k1in5},
         kEnemyCast, 36},
        {{.tactics = 8, .mp = 20, .hp = 100, .barrier = 1}, {Draw(99, 100), kNot5, kNot5, k1in5, k1in5, k1in5},
         kEnemyCast, 37},
        {{.tactics = 8, .mp = 20, .hp = 100, .barrier = 1, .reflect = 1},
         {Draw(99, 100), kNot5, kNot5, k1in5, k1in5, k1in5}, kEnemyAttack, kNoSpell},
        {{.tactics = 9, .mp = 10}, {k1in5}, kEnemyCast, 66},
        {{.tactics = 9, .mp = 10, .barrier = 2}, {k1in5, k1in5}, kEnemyCast, 67},
        {{.tactics = 9, .mp = 10, .swordArt = 1}, {kNot5, k1in5}, kEnemyAttack, kNoSpell},
    });
}

// MP 12 or more casts 106 with no draw. At MP 11 the draw decides: slices 1 to 4 attack, and slice
// 0 falls to the graded spells, giving 68 at MP 4 and above, 69 at 3, 70 at 1, and 71 at 0 or
// below.
TEST(ChooseEnemyAction, PatternTenPrefersTheMindBreaker) {
    RunCases({
        {{.tactics = 10, .mp = 12}, {}, kEnemyCast, 106},
        {{.tactics = 10, .mp = 500}, {}, kEnemyCast, 106},
        {{.tactics = 10, .mp = 11}, {Draw(1, 5)}, kEnemyAttack, kNoSpell},
        {{.tactics = 10, .mp = 11}, {Draw(4, 5)}, kEnemyAttack, kNoSpell},
        // else the strongest grade it can pay for
        {{.tactics = 10, .mp = 11}, {k1in5}, kEnemyCast, 68},
        {{.tactics = 10, .mp = 4}, {k1in5}, kEnemyCast, 68},
        {{.tactics = 10, .mp = 3}, {k1in5}, kEnemyCast, 69},
        {{.tactics = 10, .mp = 1}, {k1in5}, kEnemyCast, 70},
        {{.tactics = 10, .mp = 0}, {k1in5}, kEnemyCast, 71},
        {{.tactics = 10, .mp = -3}, {k1in5}, kEnemyCast, 71},
    });
}

// Pattern 13 at MP 10 spends its one-in-five on 75, which it cannot pay for, then draws again for
// 77; when both draws miss it casts 76 if MP reaches 5. Pattern 15 at MP 2 likewise draws for 80
// without casting it, then for 81, and then for 82. Pattern 19 casts 79 with no draw only when MP
// equals max MP. Below that it draws one in ten for 107 even when MP 19 cannot pay, and the
// following one-in-three gives 37.
TEST(ChooseEnemyAction, PatternsElevenToTwenty) {
    RunCases({
        {{.tactics = 11, .mp = 11, .hp = 30}, {Draw(31, 100)}, kEnemyCast, 26},
        {{.tactics = 11, .mp = 10, .hp = 30}, {Draw(31, 100)}, kEnemyAttack, kNoSpell},
        {{.tactics = 12, .mp = 10}, {k1in5}, kEnemyCast, 74},
        {{.tactics = 12, .mp = 10, .reflect = 1}, {k1in5}, kEnemyAttack, kNoSpell},
        {{.tactics = 13, .mp = 25}, {k1in5}, kEnemyCast, 75},
        {{.tactics = 13, .mp = 10}, {k1in5, k1in5}, kEnemyCast, 77},
        {{.tactics = 13, .mp = 5}, {kNot5, kNot5}, kEnemyCast, 76},
        {{.tactics = 13, .mp = 4}, {kNot5, kNot5}, kEnemyAttack, kNoSpell},
        {{.tactics = 14, .mp = 1}, {}, kEnemyCast, 79},
        {{.tactics = 14, .mp = 0}, {k1in5}, kEnemyCast, 78},
        {{.tactics = 14, .mp = -2}, {kNot5}, kEnemyAttack, kNoSpell},
        {{.tactics = 15, .mp = 50}, {k1in5}, kEnemyCast, 80},
        {{.tactics = 15, .mp = 2}, {k1in5, k1in5}, kEnemyCast, 81},
        {{.tactics = 15, .mp = 2}, {kNot5, kNot5, k1in5}, kEnemyCast, 82},
        {{.tactics = 15, .mp = 2, .reflect = 1}, {kNot5, kNot5, k1in5}, kEnemyAttack, kNoSpell},
        {{.tactics = 16, .mp = 10}, {k1in5}, kEnemyCast, 83},
        {{.tactics = 16, .mp = 10, .swordArt = 2}, {k1in5}, kEnemyAttack, kNoSpell},
        // 17 always sings; when neither of its two draws picks a song it
        // sings "眠れと歌う" rather than repeating an earlier spell.
        {{.tactics = 17}, {Draw(1, 4)}, kEnemyCast, 84},
        {{.tactics = 17}, {Draw(3, 4)}, kEnemyCast, 84},
        {{.tactics = 17}, {Draw(0, 4), k1in3}, kEnemyCast, 85},
        {{.tactics = 17}, {Draw(0, 4), kNot3}, kEnemyCast, 86},
        {{.tactics = 17}, {Draw(0, 4), Draw(2, 3)}, kEnemyCast, 86},
        {{.tactics = 18}, {Draw(0, 8)}, kEnemyCast, 89},
        {{.tactics = 18}, {Draw(1, 8), Draw(0, 6)}, kEnemyCast, 90},
        {{.tactics = 18}, {Draw(1, 8), Draw(1, 6), k1in5}, kEnemyCast, 91},
        {{.tactics = 18, .spirit = 2}, {Draw(1, 8), Draw(1, 6), k1in5, k1in5}, kEnemyCast, 92},
        {{.tactics = 18, .spirit = 2, .barrier = 1}, {Draw(1, 8), Draw(1, 6), k1in5, k1in5}, kEnemyAttack,
         kNoSpell},
        {{.tactics = 19, .mp = 50, .maxMp = 50}, {}, kEnemyCast, 79},
        {{.tactics = 19, .mp = 49, .maxMp = 50}, {k1in10}, kEnemyCast, 107},
        {{.tactics = 19, .mp = 19, .maxMp = 50}, {k1in10, k1in3}, kEnemyCast, 37},
        {{.tactics = 19, .mp = 19, .maxMp = 50, .reflect = 1}, {k1in10, k1in3}, kEnemyAttack, kNoSpell},
        {{.tactics = 20}, {k1in5}, kEnemyAttack, kNoSpell},
        {{.tactics = 20}, {kNot5}, kEnemyGuard, kNoSpell},
    });
}

// Pattern 22 never draws: it casts 31 with no spirit, casts 34 with spirit 1 and MP 12, and
// otherwise attacks. Pattern 25 casts 111 at MP 10 and 109 at MP 9 with no barrier; with a barrier
// at MP 9 it draws one in ten for 110. Pattern 23 maps Draw(k, 44) to spell 51 + k and guards when
// MP falls short, e.g. slice 9 is spell 60, which needs MP 100.
TEST(ChooseEnemyAction, PatternsTwentyOneToTwentyEight) {
    RunCases({
        {{.tactics = 21, .mp = 20}, {k1in5}, kEnemyCast, 113},
        {{.tactics = 21, .mp = 10}, {k1in5, k1in10}, kEnemyCast, 115},
        {{.tactics = 21, .mp = 15}, {kNot5, kNot10, k1in3}, kEnemyCast, 114},
        {{.tactics = 21, .mp = 15, .barrier = 2}, {kNot5, kNot10, k1in3}, kEnemyAttack, kNoSpell},
        {{.tactics = 22, .mp = 10}, {}, kEnemyCast, 31},
        {{.tactics = 22, .mp = 12, .spirit = 1}, {}, kEnemyCast, 34},
        {{.tactics = 22, .mp = 11, .spirit = 1}, {}, kEnemyAttack, kNoSpell},
        {{.tactics = 22, .mp = 50, .spirit = 2, .swordArt = 1}, {}, kEnemyAttack, kNoSpell},
        // 23: any spell 51..94, if affordable
        {{.tactics = 23, .mp = 7}, {Draw(0, 44)}, kEnemyCast, 51},
        {{.tactics = 23, .mp = 7}, {Draw(43, 44)}, kEnemyCast, 94},
        {{.tactics = 23, .mp = 6}, {Draw(43, 44)}, kEnemyGuard, kNoSpell},
        {{.tactics = 23, .mp = 99}, {Draw(9, 44)}, kEnemyGuard, kNoSpell},
        {{.tactics = 23, .mp = 100}, {Draw(9, 44)}, kEnemyCast, 60},
        {{.tactics = 24, .mp = 5}, {k1in10}, kEnemyCast, 119},
        {{.tactics = 24, .mp = 4}, {k1in10}, kEnemyCast, 118},
        {{.tactics = 24, .mp = 5, .swordArt = 1}, {kNot10}, kEnemyAttack, kNoSpell},
        {{.tactics = 25, .mp = 10}, {}, kEnemyCast, 111},
        {{.tactics = 25, .mp = 9}, {}, kEnemyCast, 109},
        {{.tactics = 25, .mp = 9, .barrier = 1}, {k1in10}, kEnemyCast, 110},
        {{.tactics = 25, .mp = 9, .barrier = 2}, {kNot10}, kEnemyAttack, kNoSpell},
        // 26 takes the top of its draws
        {{.tactics = 26, .mp = 7}, {Draw(7, 8)}, kEnemyCast, 93},
        {{.tactics = 26, .mp = 7}, {Draw(0, 8), Draw(7, 8)}, kEnemyCast, 94},
        {{.tactics = 26, .mp = 7}, {Draw(0, 8), Draw(0, 8)}, kEnemyAttack, kNoSpell},
        {{.tactics = 26, .mp = 6}, {Draw(7, 8), Draw(7, 8)}, kEnemyAttack, kNoSpell},
        {{.tactics = 27, .mp = 26, .hp = 20}, {Draw(50, 100)}, kEnemyCast, 27},
        {{.tactics = 27, .mp = 25, .hp = 20}, {Draw(50, 100)}, kEnemyAttack, kNoSpell},
        {{.tactics = 28}, {k1in3}, kEnemyCast, 120},
        {{.tactics = 28, .swordArt = 2}, {k1in3}, kEnemyAttack, kNoSpell},
        {{.tactics = 28}, {kNot3}, kEnemyAttack, kNoSpell},
    });
}

// Spell 59 is cast while MP is under 100, and each spell's mpCost is taken off with Sub. The loop
// can therefore reach spell 60 only if the chant raises MP. From MP 0 that takes ten chants, and
// the finisher's cost then leaves exactly 0.
TEST(ChooseEnemyAction, PatternSixChantsUpToOneHundredMp) {
    Game game;
    Combatant c = Make({.tactics = 6, .mp = 0});
    MagicRecord spell;
    int chants = 0;
    for (;;) {
        ASSERT_EQ(ChooseEnemyAction(game, c, spell), kEnemyCast);
        c.mp = Sub(c.mp, spell.mpCost);
        if (TrimText(spell.name) != "呪文詠唱") break;
        // Ends the test instead of looping forever if chanting never reaches the finisher.
        ASSERT_LT(++chants, 50);
    }
    EXPECT_EQ(chants, 10);
    EXPECT_EQ(TrimText(spell.name), "死に神のひとさしゆび");
    EXPECT_EQ(spell.power, 999);
    EXPECT_EQ(c.mp, 0);
}

// The stored rival casts from its own slots.
class RasetsuAction : public testing::Test {
protected:
    // Slots 2 to 7 hold known spells, while slot 1 and the slots past 7 stay empty. Tactics 9999
    // makes the opponent choose from these slots of game.rasetsu.
    RasetsuAction() {
        game.rasetsu.Magic(2) = GetSpell(2);    // costs 5
        game.rasetsu.Magic(3) = GetSpell(26);   // heal
        game.rasetsu.Magic(4) = GetSpell(31);   // berserk
        game.rasetsu.Magic(5) = GetSpell(35);   // shield
        game.rasetsu.Magic(6) = GetSpell(34);   // magic sword
        game.rasetsu.Magic(7) = GetSpell(37);   // reflect
        self = Make({.tactics = 9999, .mp = 50, .hp = 100, .maxHp = 100});
    }

    // Passes over the first `skip` slots, then takes the next one.
    Long Take(int skip, MagicRecord& spell, std::size_t* used = nullptr) {
        ScopedRandom random;
        // Each Draw(1, 4) passes one slot and Draw(0, 4) takes the next, so skipping s slots lands
        // on slot s + 1; the 0.999 spare stays behind when the choice stops in time.
        for (int i = 0; i < skip; ++i) random.Then(Draw(1, 4));
        random.Then(Draw(0, 4)).Then(0.999f);
        Long action = ChooseEnemyAction(game, self, spell);
        // skip + 2 values were queued, so subtracting what remains gives the number of draws
        // actually taken.
        if (used) *used = static_cast<std::size_t>(skip + 2) - Random().QueuedCount();
        return action;
    }

    Game game;
    Combatant self;
};

// Taking the empty slot 1 costs one draw and gives an attack, leaving the spell record as it was.
TEST_F(RasetsuAction, AnEmptyFirstSlotMeansAttack) {
    MagicRecord spell;
    std::size_t used = 0;
    EXPECT_EQ(Take(0, spell, &used), kEnemyAttack);
    EXPECT_EQ(used, 1u);
    EXPECT_EQ(spell, MagicRecord{});
}

// Slot 2 is taken after one pass, so two draws are used. At MP 4 slot 2 cannot be paid for, so the
// opponent attacks and the record, reset to empty, stays empty.
TEST_F(RasetsuAction, CastsTheTakenSlot) {
    MagicRecord spell;
    std::size_t used = 0;
    EXPECT_EQ(Take(1, spell, &used), kEnemyCast);
    EXPECT_EQ(spell, GetSpell(2));
    EXPECT_EQ(used, 2u);
    self.mp = 4;
    spell = MagicRecord{};
    EXPECT_EQ(Take(1, spell), kEnemyAttack);
    EXPECT_EQ(spell, MagicRecord{});
}

// Slot 3 holds the heal, which is cast only when hp is at most half of max HP 100: hp 50 and 1
// heal, hp 51 and 100 attack.
TEST_F(RasetsuAction, HealsOnlyAtHalfHpOrBelow) {
    struct Case {
        Long hp;
        Long action;
    } cases[] = {{51, kEnemyAttack}, {50, kEnemyCast}, {1, kEnemyCast}, {100, kEnemyAttack}};
    for (const Case& c : cases) {
        self.hp = c.hp;
        MagicRecord spell;
        EXPECT_EQ(Take(2, spell), c.action) << c.hp;
    }
}

// Each case pairs one of slots 4 to 7 with the status field it would give. Once that field is 2,
// taking the slot gives an attack instead of a cast; the pointer to member picks the field to
// raise.
TEST_F(RasetsuAction, SkipsAStatusItAlreadyHas) {
    struct Case {
        int skip;
        Byte Combatant::*status;
    } cases[] = {
        {3, &Combatant::spirit},
        {4, &Combatant::barrier},
        {5, &Combatant::swordArt},
        {6, &Combatant::reflect},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skip);
        // Copied so that each case raises only its own status and the next case starts from the
        // fixture's opponent.
        Combatant fresh = self;
        MagicRecord spell;
        EXPECT_EQ(Take(c.skip, spell), kEnemyCast);
        self.*c.status = 2;
        EXPECT_EQ(Take(c.skip, spell), kEnemyAttack);
        self = fresh;
    }
}

// Draw(3, 4) passes a slot just as Draw(1, 4) does. Ten passes cover every slot and leave the
// eleventh value queued, which shows the choice stops after ten.
TEST_F(RasetsuAction, PassingOverAllTenSlotsMeansAttack) {
    ScopedRandom random;
    for (int i = 0; i < 10; ++i) random.Then(Draw(3, 4));
    random.Then(Draw(0, 4));
    MagicRecord spell;
    EXPECT_EQ(ChooseEnemyAction(game, self, spell), kEnemyAttack);
    EXPECT_EQ(Random().QueuedCount(), 1u);
}

TEST_F(RasetsuAction, AHugeStoredRivalStillDecides) {
    // Twice its HP does not fit a Long; the half-HP test must not overflow.
    self.maxHp = 2000000000;
    // 1.5e9 is above half of 2e9, so the heal in slot 3 is passed over for an attack.
    self.hp = 1500000000;
    MagicRecord spell;
    EXPECT_EQ(Take(2, spell), kEnemyAttack);
    // 1e9 is exactly half of 2e9, which is enough to heal.
    self.hp = 1000000000;
    EXPECT_EQ(Take(2, spell), kEnemyCast);
}

}  // namespace
}  // namespace ostrel
