/*
 * Checks how MakeOpponent turns a kind number into a ready Combatant. Fixed monsters and bosses
 * come from catalogue entries, some with drawn values; kind 366 grows with the hero's boss wins;
 * kind 0 copies the hero with equipment added; kind 9999 builds the stored rival; and kinds 1 to 3
 * are rivals scaled by HeroRating and a drawn factor. Tests queue draws through ScopedRandom and
 * check with QueuedCount how many were taken. The grid helpers map a cell to the kinds found
 * there.
 */
#include "world/opponents.h"

#include <gtest/gtest.h>

#include <string>

#include "core/random.h"
#include "core/records.h"
#include "core/text.h"

namespace ostrel {
namespace {

// Returns the middle of bucket v out of n, for example Draw(2, 300) = 2.5 / 300, so scaling by n
// and truncating gives v without landing on a bucket edge.
float Draw(int v, int n) { return (static_cast<float>(v) + 0.5f) / static_cast<float>(n); }

// The nine numbers in catalogue order.
struct Numbers {
    // The field order follows the catalogue rows, so a case can list its nine numbers in one brace
    // list.
    Long money, maxHp, maxMp, attack, defence, hitRate, evasion, resist, speed;
    bool operator==(const Numbers&) const = default;
};

Numbers NumbersOf(const Combatant& c) {
    return {c.money, c.maxHp, c.maxMp, c.attack, c.defence, c.hitRate, c.evasion, c.resist, c.speed};
}

// Google Test uses this overload to print a failing Numbers as slash-separated values.
void PrintTo(const Numbers& n, std::ostream* os) {
    *os << n.money << "/" << n.maxHp << "/" << n.maxMp << "/" << n.attack << "/" << n.defence << "/" << n.hitRate
        << "/" << n.evasion << "/" << n.resist << "/" << n.speed;
}

// Joins two talk lines with kCRs between them, the separator the stored talk text expects.
std::string Lines(const std::string& a, const std::string& b) { return a + kCRs + b; }

TEST(MakeOpponent, FixedMonstersAndBosses) {
    struct Case {
        Long kind;
        std::string name, picture;
        Long tactics;
        Numbers n;
    } cases[] = {
        {101, "石碑", "石碑.bmp", 1, {45, 45, 0, 15, 65, 8, 7, 5, 0}},
        {102, "フェアリー", "フェアリー.bmp", 1051, {100, 60, 1, 20, 45, 35, 28, 5, 35}},
        {104, "たからばこ", "宝箱.bmp", 5, {1500, 300, 0, 0, 100, 0, 25, 6, 5}},
        {108, "ファミリアー", "カラス.bmp", 2088, {2500, 500, 0, 200, 160, 125, 84, 25, 80}},
        {110, "邪剣師", "邪剣師.bmp", 22, {5000, 2100, 50, 250, 250, 999, 182, 35, 180}},
        {111, "オストレル", "石碑.bmp", 23, {10000, 8000, 100, 5000, 400, 300, 100, 45, 50}},
        {213, "亡霊", "亡霊.bmp", 1011, {300, 25, 7, 30, 50, 35, 31, 0, 0}},
        {223, "ブラックサバト", "ゴキブリB.bmp", 2031, {800, 100, 0, 10, 0, 100, 200, 0, 50}},
        {255, "魔神", "深淵にひそむもの.bmp", 20, {7000, 50, 0, 1000, 999, 140, 999, 50, 100}},
        {266, "トモエ", "クイック.bmp", 1, {10000, 5000, 0, 800, 150, 9999, 118, 30, 999}},
        {344, "ファソド+fs", "ファソドB.bmp", 15, {30000, 2500, 10, 130, 35, 999, 999, 999, 0}},
        {345, "カシュパーレク", "ドラゴン.bmp", 19, {50000, 8000, 50, 250, 150, 130, 65, 99, 50}},
        {353, "サハイヤ", "サハイヤ.bmp", 17, {20000, 2500, 0, 0, 80, 0, 40, 55, 60}},
        {365, "ボヘミアファントム", "ボヘミアファントム.bmp", 24, {80000, 20000, 10, 300, 200, 180, 136, 99, 100}},
        {366, "ケヤキ", "ケヤキB.bmp", 27, {100000, 50000, 200, 1000, 300, 250, 200, 999, 100}},
    };
    // A default Game has no boss wins, so kind 366 comes out in its base form here; with one or
    // more wins it becomes the growing boss tested below.
    Game game;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Combatant o = MakeOpponent(game, c.kind);
        EXPECT_EQ(TrimText(o.name), c.name);
        EXPECT_EQ(TrimText(o.pictureFile), c.picture);
        EXPECT_EQ(o.tactics, c.tactics);
        EXPECT_EQ(NumbersOf(o), c.n);
        // Every fixed kind starts with full HP and MP.
        EXPECT_EQ(o.hp, o.maxHp);
        EXPECT_EQ(o.mp, o.maxMp);
    }
}

TEST(MakeOpponent, TalkLinesAreTwoLinesJoinedByCharacter13) {
    struct Case {
        Long kind;
        std::string talk;
    } cases[] = {
        {311, Lines("「好きでした。幸せなあなた達に", "嫉妬しました。だから殺したの」")},
        {322, Lines("まよいこんだらねんねんころり", "きみはすやすやゆめのなか")},
        {366, Lines("「そうね、あんたとなら悪くないかも♪", "殺してくれる？殺さしてくれる？」")},
        {352, Lines("「あるいはお前なら、果てに待つ", "死という扉を抜け遂せるやも知れぬ」")},
        {101, ""},
        {266, ""},
    };
    Game game;
    for (const Case& c : cases) {
        Combatant o = MakeOpponent(game, c.kind);
        EXPECT_EQ(TrimLongText(o.talkLine), c.talk) << c.kind;
    }
}

TEST(MakeOpponent, SharedEntriesAreIdentical) {
    Game game;
    for (auto [a, b] : {std::pair<Long, Long>{215, 251}, {224, 242}, {325, 352}}) {
        Combatant x = MakeOpponent(game, a);
        Combatant y = MakeOpponent(game, b);
        // A non-empty name keeps two blank results from passing as identical.
        EXPECT_FALSE(TrimText(x.name).empty()) << a;
        EXPECT_EQ(x, y) << a << " and " << b;
    }
}

TEST(MakeOpponent, KindsWithoutAnEntryAreBlank) {
    Game game;
    // The hero and combatants[0] are given values, so a blank result cannot come from the hero
    // copy or from a rated rival.
    game.hero.name = SetTextField("ヒーロー");
    game.hero.maxHp = 50;
    game.combatants[0].attack = 100;
    const Combatant blank;
    for (Long kind : {-1L, 4L, 12L, 100L, 112L, 200L, 210L, 216L, 226L, 246L, 300L, 301L, 316L, 346L, 357L, 364L,
                      367L, 9998L, 10000L, 2147483647L}) {
        ScopedRandom random;
        EXPECT_EQ(MakeOpponent(game, kind), blank) << kind;
        EXPECT_EQ(Random().QueuedCount(), 0u);
    }
}

TEST(MakeOpponent, RandomRowsDrawInOrder) {
    Game game;
    {
        ScopedRandom random;
        // money, max HP, attack, defence
        random.Then(0.5f).Then(0.25f).Then(0.75f).Then(Draw(10, 100)).Then(0.5f);
        // Kind 225 takes its four drawn values in the order given above; the final 0.5 stays
        // queued, which shows exactly four draws were used.
        Combatant o = MakeOpponent(game, 225);
        EXPECT_EQ(TrimText(o.name), "有象無象ファントム");
        EXPECT_EQ(NumbersOf(o), (Numbers{1000, 225, 0, 125, 50, 70, 43, 18, 45}));
        // HP starts equal to the drawn maximum.
        EXPECT_EQ(o.hp, 225);
        EXPECT_EQ(Random().QueuedCount(), 1u);
    }
    {
        ScopedRandom random;
        random.Then(0.5f).Then(0.5f);
        Combatant o = MakeOpponent(game, 241);
        EXPECT_EQ(NumbersOf(o), (Numbers{350, 666, 0, 0, 0, 0, 30, 99, 40}));
        // Kind 241 takes only one draw, leaving one of its two queued values.
        EXPECT_EQ(Random().QueuedCount(), 1u);
    }
}

TEST(MakeOpponent, TheBossOfCell15KnowsTheKey) {
    struct Case {
        std::string hero, talk;
    } cases[] = {
        {"exyxw", Lines("「ん？お前・・・お前は！？", "見つけたぞ、ドアを開くカギ！！」")},
        {"exyxw ", Lines("「デナッツェって奴を探してる。", "ドアを開けられるのはそいつだけだ」")},
        {"EXYXW", Lines("「デナッツェって奴を探してる。", "ドアを開けられるのはそいつだけだ」")},
        {"モンタナ", Lines("「デナッツェって奴を探してる。", "ドアを開けられるのはそいつだけだ」")},
    };
    for (const Case& c : cases) {
        // A fresh Game for each case, so only the hero's name differs between them.
        Game game;
        game.hero.name = SetTextField(c.hero);
        Combatant o = MakeOpponent(game, 315);
        // Only the exact lowercase stored name gets the first talk line; a trailing blank or
        // capitals fall through to the other line.
        EXPECT_EQ(TrimLongText(o.talkLine), c.talk) << c.hero;
        EXPECT_EQ(TrimText(o.name), "シザ");
        // Name and numbers do not depend on the hero's name.
        EXPECT_EQ(NumbersOf(o), (Numbers{7000, 2000, 0, 100, 60, 60, 50, 55, 55}));
    }
}

// Money is 100000 per win, and attack, defence, hit rate, evasion and speed are 500, 150, 100, 100
// and 50 times 1.5 raised to the wins; for 3 wins attack is 500 × 3.375 = 1687.5, which becomes
// 1688. Max HP stays 100000 and resist stays 99999.
TEST(MakeOpponent, TheLastBossGrowsWithEachVictory) {
    struct Case {
        Byte wins;
        std::string name;
        Numbers n;
    } cases[] = {
        {1, "オーバー・ザ・デス", {100000, 100000, 0, 750, 225, 150, 150, 99999, 75}},
        // 1.5^2 x 150 = 337.5 and x 50 = 112.5: halves go to the even side.
        {2, "オーバー・ザ・デス Act2", {200000, 100000, 0, 1125, 338, 225, 225, 99999, 112}},
        {3, "オーバー・ザ・デス Act3", {300000, 100000, 0, 1688, 506, 338, 338, 99999, 169}},
        {10, "オーバー・ザ・デス Act10", {1000000, 100000, 0, 28833, 8650, 5767, 5767, 99999, 2883}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.wins));
        Game game;
        game.heroProgress.bossWins = c.wins;
        Combatant o = MakeOpponent(game, 366);
        EXPECT_EQ(TrimText(o.name), c.name);
        // Picture, talk line and tactics stay the same at every win count, and each differs from
        // the base form with no wins.
        EXPECT_EQ(TrimText(o.pictureFile), "ケヤキBB.bmp");
        EXPECT_EQ(TrimLongText(o.talkLine), Lines("「僕は強すぎて孤独だ。", "ついて来てくれるのは君だけだね」"));
        EXPECT_EQ(o.tactics, 28);
        EXPECT_EQ(NumbersOf(o), c.n);
        EXPECT_EQ(o.hp, 100000);
    }
    // Victories only change the last cell's boss.
    Game game;
    game.heroProgress.bossWins = 3;
    EXPECT_EQ(TrimText(MakeOpponent(game, 365).name), "ボヘミアファントム");
}

// Every slot carries distinct values, some of them negative, so each sum in the copy can be traced
// back to its parts.
CharacterRecord Equipped() {
    CharacterRecord ch;
    ch.name = SetTextField("ヒーロー");
    ch.money = 1234;
    ch.maxHp = 300;
    ch.hp = 120;
    ch.maxMp = 40;
    ch.mp = 7;
    ch.strength = 30;
    ch.stamina = 20;
    ch.speed = 15;
    ch.resist = 9;
    ch.rightHand.attack = 40;
    ch.rightHand.hit = -5;
    ch.rightHand.defence = 3;
    ch.rightHand.evasion = 2;
    ch.leftHand.attack = 1;
    ch.leftHand.hit = 6;
    ch.leftHand.defence = 10;
    ch.leftHand.evasion = -4;
    ch.armour.defence = 25;
    ch.armour.evasion = 8;
    ch.talkLine = SetLongText("「・・・」");
    return ch;
}

TEST(MakeOpponent, TheHeroCopyKeepsCurrentHpAndMp) {
    Game game;
    game.hero = Equipped();
    Combatant o = MakeOpponent(game, 0);
    EXPECT_EQ(o.name, game.hero.name);
    EXPECT_TRUE(TrimText(o.pictureFile).empty());
    EXPECT_TRUE(TrimLongText(o.talkLine).empty());
    EXPECT_EQ(o.tactics, 0);
    // Kind 0 keeps hp 120 and mp 7 instead of refilling to 300 and 40, and it takes the hero's
    // money unchanged.
    EXPECT_EQ(o.hp, 120);
    EXPECT_EQ(o.mp, 7);
    // attack 30+1+40, defence 20+10+3+25, hit 15+6-5, evasion 15-4+2+8
    EXPECT_EQ(NumbersOf(o), (Numbers{1234, 300, 40, 71, 58, 16, 21, 9, 15}));
}

// With empty hands and no armour, the copy's attack is strength and its defence is stamina, while
// both hit rate and evasion are speed.
TEST(MakeOpponent, TheHeroCopyWithNothingEquipped) {
    Game game;
    game.hero.strength = 12;
    game.hero.stamina = 8;
    game.hero.speed = 5;
    Combatant o = MakeOpponent(game, 0);
    EXPECT_EQ(o.attack, 12);
    EXPECT_EQ(o.defence, 8);
    EXPECT_EQ(o.hitRate, 5);
    EXPECT_EQ(o.evasion, 5);
}

TEST(MakeOpponent, TheStoredRivalIsStrongerThanItsRecord) {
    Game game;
    game.rasetsu = Equipped();
    game.rasetsu.money = 100000;
    // Unlike kind 0, HP starts at the five-fold maximum of 300 × 5 = 1500 although the record
    // holds 120, and tactics takes the kind number 9999.
    Combatant o = MakeOpponent(game, 9999);
    EXPECT_EQ(TrimText(o.name), "ヒーロー");
    EXPECT_TRUE(TrimText(o.pictureFile).empty());
    EXPECT_EQ(TrimLongText(o.talkLine), "「・・・」");
    EXPECT_EQ(o.tactics, 9999);
    // money 100000^0.8, five times the HP, all of it at the start
    EXPECT_EQ(NumbersOf(o), (Numbers{10000, 1500, 40, 71, 58, 16, 21, 9, 15}));
    EXPECT_EQ(o.hp, 1500);
    EXPECT_EQ(o.mp, 40);
}

// Spirit, sword art, barrier, reflect, guarding and sleep depth come out zero for the hero copy, a
// rival, a monster, the last boss and the stored rival alike.
TEST(MakeOpponent, EveryOtherKindStartsWithClearedBattleState) {
    Game game;
    game.hero.hp = 3;
    for (Long kind : {0L, 1L, 101L, 366L, 9999L}) {
        ScopedRandom random;
        Combatant o = MakeOpponent(game, kind);
        EXPECT_EQ(o.spirit + o.swordArt + o.barrier + o.reflect + o.guarding, 0) << kind;
        EXPECT_EQ(o.sleepDepth, 0) << kind;
    }
}

// combatants[0] whose rating is h: the four values sum to 2h.
Game RatedHero(Long h, const std::string& name = "ヒーロー") {
    Game game;
    game.hero.name = SetTextField(name);
    // Only attack is set, so the other three values add nothing and the halved sum is h.
    game.combatants[0].attack = 2 * h;
    return game;
}

// The rating is half the sum of attack, hit rate, defence and evasion, plus max HP / 5, max MP ×
// 3, resist × 3 and speed, rounded to the nearest whole number.
TEST(HeroRating, WeighsEveryValue) {
    Game game;
    Combatant& c = game.combatants[0];
    c.attack = 10;
    c.hitRate = 7;
    c.defence = 5;
    c.evasion = 4;  // 26 / 2 = 13
    c.maxHp = 52;   // 10.4
    c.maxMp = 2;    // 6
    c.resist = 3;   // 9
    c.speed = 11;
    EXPECT_EQ(HeroRating(game), 49);  // 49.4
    c.maxHp = 57;                     // 11.4 -> 50.4
    EXPECT_EQ(HeroRating(game), 50);
    c.evasion = 5;  // 13.5 + 11.4 + 6 + 9 + 11 = 50.9
    EXPECT_EQ(HeroRating(game), 51);
}

TEST(MakeOpponent, RivalsScaleWithTheRating) {
    struct Case {
        Long rating, kind;
        Numbers n;
    } cases[] = {
        // H = 10: money (10/2)^1.3 = 8.1; halves go to the even side, so
        // kind 1 has hit rate CLng(2.5) = 2 and defence 2.
        {10, 1, {8, 3, 0, 3, 2, 2, 1, 0, 0}},
        {10, 2, {8, 5, 0, 2, 2, 2, 2, 0, 0}},
        {10, 3, {8, 2, 0, 2, 3, 2, 2, 0, 1}},
        // H = 1003: 250.75 -> 251, 200.6 -> 201, 501.5 -> 502, 83.58 -> 84
        {1003, 1, {3239, 334, 3, 334, 201, 251, 143, 3, 0}},
        {1003, 2, {3239, 502, 0, 251, 251, 201, 167, 5, 40}},
        {1003, 3, {3239, 201, 7, 201, 334, 167, 201, 0, 84}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "H " << c.rating << " kind " << c.kind);
        Game game = RatedHero(c.rating);
        // The rating is asserted first, so a wrong rating cannot show up only as a wrong rival.
        ASSERT_EQ(HeroRating(game), c.rating);
        ScopedRandom random;
        random.Then(Draw(1, 300)).Then(0.5f).Then(0.5f);  // name, then R = 1 for each drawn value
        Combatant o = MakeOpponent(game, c.kind);
        EXPECT_EQ(TrimText(o.name), "プルーニャ");
        EXPECT_TRUE(TrimText(o.pictureFile).empty());
        EXPECT_TRUE(TrimLongText(o.talkLine).empty());
        // Every rival case here expects tactics 1, whatever its kind.
        EXPECT_EQ(o.tactics, 1);
        EXPECT_EQ(NumbersOf(o), c.n);
        EXPECT_EQ(o.hp, o.maxHp);
        EXPECT_EQ(o.mp, o.maxMp);
    }
}

// At H = 3000 the base max HP is H/3, H/2 and H/5 for kinds 1, 2 and 3, and the base max MP is
// H/300 for kind 1 and H/150 for kind 3. The draws 0 and 0.75 give R = 0.8 and 1.1, so kind 1 has
// 1000 × 0.8 = 800 HP and 10 × 1.1 = 11 MP.
TEST(MakeOpponent, RivalsDrawNameThenMaxHpThenMaxMp) {
    struct Case {
        Long kind;
        Long maxHp, maxMp;
        std::size_t draws;
    } cases[] = {
        // R = 0.8 for max HP, R = 1.1 for max MP
        {1, 800, 11, 3},
        {2, 1200, 0, 2},
        {3, 480, 22, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Game game = RatedHero(3000);
        ScopedRandom random;
        random.Then(Draw(2, 300)).Then(0.0f).Then(0.75f).Then(0.5f).Then(0.5f);
        Combatant o = MakeOpponent(game, c.kind);
        EXPECT_EQ(TrimText(o.name), "ドゥルーニャ");
        EXPECT_EQ(o.maxHp, c.maxHp);
        EXPECT_EQ(o.maxMp, c.maxMp);
        // Kind 2 has no MP and takes no draw for it, so one more value stays queued.
        EXPECT_EQ(Random().QueuedCount(), 5u - c.draws);
    }
}

TEST(MakeOpponent, ARivalNeverHasTheHerosName) {
    Game game = RatedHero(100, "モンタナ");
    ScopedRandom random;
    // The first two draws give the hero's own name and are drawn again; the third, index 3, is
    // kept.
    random.Then(Draw(0, 300)).Then(Draw(0, 300)).Then(Draw(3, 300));
    EXPECT_EQ(TrimText(MakeOpponent(game, 2).name), "クォレル");
}

TEST(MakeOpponent, RatingZeroGivesAnEmptyRival) {
    Game game = RatedHero(0);
    for (Long kind : {1L, 2L, 3L}) {
        ScopedRandom random;
        Combatant o = MakeOpponent(game, kind);
        EXPECT_EQ(o.tactics, 1);
        // With rating zero every number is zero, yet the rival still carries tactics 1.
        EXPECT_EQ(NumbersOf(o), (Numbers{0, 0, 0, 0, 0, 0, 0, 0, 0})) << kind;
    }
}

TEST(MakeOpponent, ANegativeRatingMeetsTheWeakestRival) {
    // Weapons with large minuses can bring the rating below zero; the money
    // formula has no value there.
    Game game = RatedHero(-50);
    ASSERT_LT(HeroRating(game), 0);
    for (Long kind : {1L, 2L, 3L}) {
        ScopedRandom random;
        Combatant o = MakeOpponent(game, kind);
        EXPECT_EQ(o.tactics, 1);
        // A negative rating gives exactly the same rival as rating zero.
        EXPECT_EQ(NumbersOf(o), (Numbers{0, 0, 0, 0, 0, 0, 0, 0, 0})) << kind;
    }
}

// Resident kinds are 200 + 10 × east + north and bosses 300 + 10 × east + north, so east 2 and
// north 3 give 223 and 323; the wandering kind is 100 plus the stage number.
TEST(GridKinds, FollowTheHerosCell) {
    struct Case {
        Byte east, north;
        int stage;
        Long wandering;
        Integer resident, boss;
    } cases[] = {
        {1, 1, 1, 101, 211, 311},
        {1, 5, 5, 105, 215, 315},
        {2, 3, 4, 104, 223, 323},
        {5, 6, 10, 110, 256, 356},
        {6, 5, 10, 110, 265, 365},
        {6, 6, 11, 111, 266, 366},
    };
    for (const Case& c : cases) {
        Progress p{c.east, c.north, 0};
        EXPECT_EQ(StageNumber(p), c.stage);
        EXPECT_EQ(StageMonsterKind(p), c.wandering);
        EXPECT_EQ(CellMonsterKind(p), c.resident);
        EXPECT_EQ(CellBossKind(p), c.boss);
    }
}

TEST(GridKinds, EveryCellHasAResidentAndABoss) {
    Game game;
    for (Byte e = 1; e <= 6; ++e) {
        for (Byte n = 1; n <= 6; ++n) {
            // Entries exist for east 1–4 up to north 5, for all of column 5, and for north 5–6 in
            // column 6; elsewhere the resident and the boss come out blank.
            const bool exists = (e <= 4 && n <= 5) || (e == 5) || (e == 6 && n >= 5);
            Progress p{e, n, 0};
            ScopedRandom random;
            EXPECT_EQ(TrimText(MakeOpponent(game, CellMonsterKind(p)).name).empty(), !exists) << int(e) << int(n);
            EXPECT_EQ(TrimText(MakeOpponent(game, CellBossKind(p)).name).empty(), !exists) << int(e) << int(n);
            // The wandering monster has a name in every cell.
            EXPECT_FALSE(TrimText(MakeOpponent(game, StageMonsterKind(p)).name).empty());
        }
    }
}

TEST(RandomHumanKind, OneTwoOrThree) {
    for (int v = 0; v < 3; ++v) {
        ScopedRandom random;
        random.Then(Draw(v, 3));
        // Draw(v, 3) yields kind v + 1, so the three buckets cover kinds 1, 2 and 3.
        EXPECT_EQ(RandomHumanKind(), v + 1);
    }
}

}  // namespace
}  // namespace ostrel
