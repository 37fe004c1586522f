// The hero's commands on the battle page, the buttons that start a fight,
// and the way back after it.
#include <gtest/gtest.h>

#include <vector>

#include "pages/form/navigation.h"
#include "pages/story/story_page.h"
#include "pages/town/main_page.h"
#include "tests/pages/battle/battle_fixture.h"
#include "town/status.h"
#include "pages/form/form1.h"

namespace ostrel {
namespace {

using testing::BattleFixture;
using testing::Fighter;

// Builds a MagicRecord from a display name and an MP cost. Kind defaults to 1 and power to 10, so
// the command tests, which look only at the caption or the cost, can leave them out.
MagicRecord Spell(const std::string& name, Long cost, Byte kind = 1, Long power = 10) {
    MagicRecord m;
    m.name = SetTextField(name);
    m.mpCost = cost;
    m.effectKind = kind;
    m.power = power;
    return m;
}

// Helpers for the hero's command turn: HeroTurn reaches it, Captions reads the three main buttons,
// and CommandsShown checks that all three are visible.
struct Commands : BattleFixture {
    // The hero's turn with the commands shown.
    void HeroTurn() {
        // Every test here reaches the commands by setting phase 1 and taking one step. The
        // assertion stops a test at once if ComBattle1 is still shown instead, because each later
        // click assumes the commands are waiting.
        At(1);
        Next();
        ASSERT_FALSE(Shown("ComBattle1"));
    }
    // Returns the captions of ComBattle2, 3 and 4 in that order, so a whole set compares against
    // kNormal or kWaking in one check.
    std::vector<std::string> Captions() {
        return {C("ComBattle2").caption, C("ComBattle3").caption, C("ComBattle4").caption};
    }
    // Covers only the three main buttons. The cast button ComBattle5 and the next-spell button
    // ComBattle6 are checked on their own, because their visibility depends on which magic slots
    // are filled.
    bool CommandsShown() { return Shown("ComBattle2") && Shown("ComBattle3") && Shown("ComBattle4"); }
};

const std::vector<std::string> kNormal = {"アタック", "ガード", "逃走"};
// The captions offered while the hero sleeps. The same three buttons then run blood waking, guts
// waking and sleeping on in place of attack, guard and escape.
const std::vector<std::string> kWaking = {"吐血覚醒", "根性覚醒", "まだ眠る"};

TEST_F(Commands, HeroTurnOffersTheNormalOrTheWakingSet) {
    struct Case {
        Long sleepDepth;
        int spells;
        std::vector<std::string> captions;
        bool cast, next;
    };
    // Awake with no spell, neither spell button shows. One spell shows only the cast button, and
    // two add the next-spell button. At depth 4 the waking set replaces the normal one, and both
    // spell buttons stay hidden even with two spells.
    const Case cases[] = {
        {0, 0, kNormal, false, false},
        {0, 1, kNormal, true, false},  // one spell: no "≫"
        {0, 2, kNormal, true, true},
        {4, 2, kWaking, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.sleepDepth << " " << c.spells);
        hero.sleepDepth = c.sleepDepth;
        // All ten slots are emptied first, so no spell is left over from an earlier case and the
        // number of filled slots is exactly c.spells.
        for (int slot = 1; slot <= 10; ++slot) ClearMagic(app.game.hero.Magic(slot));
        if (c.spells >= 1) app.game.hero.Magic(1) = Spell("炎", 3);
        if (c.spells >= 2) app.game.hero.Magic(2) = Spell("水", 12);
        // The cursor starts at 2 so the checks below can show that the turn moves it back to slot
        // 1. The cast button then names that slot's spell as name and cost, "炎(3)".
        duel.SpellCursor = 2;
        HeroTurn();
        EXPECT_EQ(Message(), "勇者のターンです。");
        EXPECT_TRUE(CommandsShown());
        EXPECT_EQ(Captions(), c.captions);
        EXPECT_EQ(Shown("ComBattle5"), c.cast);
        EXPECT_EQ(Shown("ComBattle6"), c.next);
        if (c.cast) {
            EXPECT_EQ(C("ComBattle5").caption, "炎(3)");
            EXPECT_EQ(duel.SpellCursor, 1);
        }
    }
}

// At depth 5 the cost is 20 × 5 = 100 HP, and the HP must be strictly above it. So 100 is refused
// and left unchanged, 101 leaves 1, and 250 leaves 150.
TEST_F(Commands, BloodWakingNeedsMoreThanTwentyHpPerDepth) {
    struct Case {
        Long hp;
        bool allowed;
        Long hpAfter;
    };
    for (const Case& c : {Case{100, false, 100}, Case{101, true, 1}, Case{250, true, 150}}) {
        SCOPED_TRACE(c.hp);
        hero.hp = c.hp;
        hero.sleepDepth = 5;
        HeroTurn();
        Click("ComBattle2");
        EXPECT_EQ(hero.hp, c.hpAfter);
        // A refused waking changes nothing. HP, depth and the shown commands stay as they were,
        // and ComBattle1 stays hidden so the hero can choose again.
        if (!c.allowed) {
            EXPECT_EQ(Message(), "ＨＰが足りません。");
            EXPECT_TRUE(CommandsShown());
            EXPECT_FALSE(Shown("ComBattle1"));
            EXPECT_EQ(hero.sleepDepth, 5);
            continue;
        }
        EXPECT_EQ(Message(), "勇者は血を吐きながら起き上がった！！");
        EXPECT_EQ(hero.sleepDepth, 0);
        EXPECT_TRUE(Shown("ComBattle1"));
        Next();  // awake, the hero acts in the same turn
        EXPECT_EQ(Message(), "勇者のターンです。");
        EXPECT_EQ(Captions(), kNormal);
    }
}

// At depth 5 the cost is 5 MP, and the MP must be strictly above it. So 5 is refused, while 6
// wakes the hero with 1 MP left and returns the duel to phase 1.
TEST_F(Commands, GutsWakingNeedsMoreMpThanTheDepth) {
    struct Case {
        Long mp;
        bool allowed;
        Long mpAfter;
    };
    for (const Case& c : {Case{5, false, 5}, Case{6, true, 1}}) {
        SCOPED_TRACE(c.mp);
        hero.maxMp = hero.mp = c.mp;
        hero.sleepDepth = 5;
        HeroTurn();
        Click("ComBattle3");
        EXPECT_EQ(hero.mp, c.mpAfter);
        if (!c.allowed) {
            EXPECT_EQ(Message(), "ＭＰが足りません。");
            EXPECT_TRUE(CommandsShown());
            continue;
        }
        EXPECT_EQ(Message(), "勇者は気力を振り絞って起き上がった！！");
        EXPECT_EQ(hero.sleepDepth, 0);
        EXPECT_EQ(duel.BattlePhase, 1);
    }
}

TEST_F(Commands, SleepingOnLightensTheSleepByTheResistance) {
    struct Case {
        Long depth, resist;
        float r;
        const char* says;
        Long after;
    };
    // The new depth is the depth less a resistance roll, taken at two thirds and cut to its whole
    // part. A result of 0 or below means the hero wakes. Each case uses exactly one draw and ends
    // the turn at phase 999.
    const Case cases[] = {
        {6, 3, 0.5f, "勇者は眠っている。", 3},     // (6 - 1)·2/3 = 3.3
        {2, 0, 0.0f, "勇者は眠っている。", 1},     // 4/3
        {1, 0, 0.0f, "勇者は目を覚ました。", 0},   // 2/3
        {5, 10, 0.99f, "勇者は目を覚ました。", 0}, // below zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        hero.sleepDepth = c.depth;
        hero.resist = c.resist;
        HeroTurn();
        ASSERT_EQ(Captions(), kWaking);
        Draws({c.r});
        Click("ComBattle4");
        EXPECT_EQ(Message(), c.says);
        EXPECT_EQ(hero.sleepDepth, c.after);
        EXPECT_EQ(duel.BattlePhase, 999);
        EXPECT_TRUE(Shown("ComBattle1"));
        EXPECT_EQ(DrawsLeft(), 0u);
    }
}

TEST_F(Commands, CastingIsRefusedOnlyBelowTheCostOfTheBattleCopysMp) {
    struct Case {
        Long mp, heroRecordMp, cost;
        bool allowed;
    };
    // Only the battle copy's MP is weighed against the cost, and an equal amount is enough. Zero
    // and negative costs pass even with 0 MP.
    const Case cases[] = {
        {3, 3, 3, true},      // exactly the cost
        {2, 2, 3, false},
        {2, 100, 3, false},   // the record's MP does not count
        {0, 0, 0, true},
        {0, 0, -10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mp << " for " << c.cost);
        hero.maxMp = 100;
        hero.mp = c.mp;
        app.game.hero.mp = c.heroRecordMp;
        const MagicRecord spell = Spell("炎", c.cost);
        app.game.hero.Magic(1) = spell;
        // Cleared before the click so the test can see that a refused cast leaves no spell chosen.
        duel.CurrentSpell = MagicRecord{};
        HeroTurn();
        Click("ComBattle5");
        if (c.allowed) {
            EXPECT_EQ(Message(), "勇者は魔法を発動させた―――");
            EXPECT_EQ(duel.CurrentSpell, spell);
            EXPECT_EQ(duel.BattlePhase, 101);
            EXPECT_TRUE(Shown("ComBattle1"));
            EXPECT_FALSE(Shown("ComBattle5"));
        } else {
            EXPECT_EQ(Message(), "ＭＰが足りません。");
            EXPECT_EQ(duel.CurrentSpell, MagicRecord{});
            EXPECT_TRUE(Shown("ComBattle5"));
            EXPECT_FALSE(Shown("ComBattle1"));
        }
        EXPECT_EQ(hero.mp, c.mp);  // the cost is paid when the spell goes off
    }
}

TEST_F(Commands, NextSpellCyclesThroughTheFilledSlots) {
    struct Case {
        std::vector<int> filled;
        std::vector<int> cursor;  // after each press
    };
    // Each press moves the cursor to the next slot. It wraps to 1 after slot 10 or at the first
    // empty slot, so with slots 1, 2 and 4 filled, slot 4 is never reached.
    const Case cases[] = {
        {{1, 2}, {2, 1, 2}},
        {{1, 2, 3}, {2, 3, 1}},
        {{1, 2, 4}, {2, 1}},  // back to the first at the first empty slot
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filled.size());
        for (int slot = 1; slot <= 10; ++slot) ClearMagic(app.game.hero.Magic(slot));
        // Each spell's cost is twice its slot number, so the caption "術n(2n)" checked below
        // identifies the slot the cursor is on.
        for (int slot : c.filled) app.game.hero.Magic(slot) = Spell("術" + std::to_string(slot), slot * 2);
        HeroTurn();
        ASSERT_TRUE(Shown("ComBattle6"));
        for (int expected : c.cursor) {
            Click("ComBattle6");
            EXPECT_EQ(duel.SpellCursor, expected);
            EXPECT_EQ(C("ComBattle5").caption,
                      "術" + std::to_string(expected) + "(" + std::to_string(expected * 2) + ")");
        }
        EXPECT_TRUE(CommandsShown());
    }
}

TEST_F(Commands, GuardAndAttackHideTheCommandsAndRunTheirPhase) {
    HeroTurn();
    // Guarding sets the hero's guard, hides all five command buttons and ends the turn at phase
    // 999.
    Click("ComBattle3");
    EXPECT_EQ(Message(), "勇者は身を守っている。");
    EXPECT_EQ(hero.guarding, 1);
    EXPECT_EQ(duel.BattlePhase, 999);
    EXPECT_TRUE(Shown("ComBattle1"));
    for (const char* name : {"ComBattle2", "ComBattle3", "ComBattle4", "ComBattle5", "ComBattle6"})
        EXPECT_FALSE(Shown(name)) << name;
    HeroTurn();
    // The first two draws choose the words of the announcement. The third, 0.99, lands outside the
    // hit chance, so the attack goes straight to phase 13, the miss.
    Draws({0.0f, 0.0f, 0.99f});
    Click("ComBattle2");
    EXPECT_EQ(Message(), "勇者の攻撃、");
    EXPECT_EQ(duel.BattlePhase, 13);
}

TEST_F(Commands, EscapeSucceedsByTheSpeedsOrFromASleepingOpponent) {
    struct Case {
        Long heroSpeed, foeSpeed;
        float r;
        Long foeSleep;
        bool escapes;
    };
    // Without a sleeping opponent, the hero escapes when the draw times the opponent's speed is
    // below his own speed. So 0.49 × 20 = 9.8 escapes, 0.5 × 20 = 10 does not, and 0 against 0
    // never does. A sleeping opponent lets him go at any draw.
    const Case cases[] = {
        {10, 20, 0.49f, 0, true},  // 9.8 < 10
        {10, 20, 0.5f, 0, false},
        {0, 0, 0.0f, 0, false},
        {0, 50, 0.9f, 3, true},
        {5, 0, 0.7f, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.heroSpeed << " vs " << c.foeSpeed << " r " << c.r);
        hero.speed = c.heroSpeed;
        foe.speed = c.foeSpeed;
        foe.sleepDepth = c.foeSleep;
        HeroTurn();
        Draws({c.r});
        Click("ComBattle4");
        EXPECT_EQ(Message(), c.escapes ? "勇者は逃げ出した・・・" : "回り込まれた！！");
        // A successful escape sends the duel to 1200, the way home. A failed one ends the turn at
        // 999.
        EXPECT_EQ(duel.BattlePhase, c.escapes ? 1200 : 999);
    }
}

TEST_F(Commands, EscapeTakesTheWoundsHome) {
    app.game.hero.hp = 100;
    app.game.hero.mp = 9;
    app.Hide("PageMain");
    app.Show("PageBattle");
    C("LabMain2").caption = "old";
    hero.hp = 42;
    hero.mp = 3;
    // Phase 1200 writes the battle copy's HP and MP back to the hero record. It then leaves only
    // the town page shown and rebuilds the LabMain2 status text from the updated record.
    At(1200);
    Next();
    EXPECT_EQ(app.game.hero.hp, 42);
    EXPECT_EQ(app.game.hero.mp, 3);
    EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageMain"});
    EXPECT_EQ(C("LabMain2").caption, StatusBlockText(app.game.hero));
}

TEST_F(Commands, VictoryGoesHomeOrToAStory) {
    struct Case {
        const char* what;
        Byte east, north, boss, rasetsu;
        std::vector<float> draws;
        const char* page;
        Long story;
    };
    // At 1101 a free fight draws once for the chance of a story, and at stage 2, 3 a second draw
    // picks which story. A boss won before the last stage goes home. The last boss, from either
    // side, opens a story without any draw.
    const Case cases[] = {
        {"free fight", 1, 1, 0, 0, {0.5f}, "PageMain", 0},
        {"one in a hundred meets a story", 1, 1, 0, 0, {0.0f, 0.5f}, "PageStory", 11601},
        {"the last of the thirty", 2, 3, 0, 0, {0.0f, 0.99f}, "PageStory", 13001},
        {"a boss before the last stage", 3, 3, 1, 0, {0.5f}, "PageMain", 0},
        {"the last boss from the east", 6, 5, 1, 0, {}, "PageStory", 1001},
        {"the last boss from the north", 5, 6, 1, 0, {}, "PageStory", 2001},
        {"a free fight on the last stage", 6, 5, 0, 0, {0.5f}, "PageMain", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every page is hidden first, so the visible-pages check sees only what the victory step
        // shows.
        for (const auto& page : app.form.VisiblePages()) app.Hide(page);
        app.Show("PageBattle");
        app.game.heroProgress = {c.east, c.north, 0};
        duel.BossBattle = c.boss;
        app.game.rasetsuMode = c.rasetsu;
        app.Get<StoryPage>().currentStep = 0;
        app.game.hero.hp = 100;
        app.game.hero.mp = 7;
        hero.hp = 12;
        hero.mp = 2;
        At(1101);
        for (float r : c.draws) Draws({r});
        Next();
        EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{c.page});
        // For a home case both sides are 0. For a story, the page has already moved one past the
        // step it shows, so the shown step is currentStep − 1.
        EXPECT_EQ(c.story == 0 ? 0 : app.Get<StoryPage>().currentStep - 1, c.story);  // the step shown
        EXPECT_EQ(app.game.hero.hp, 12);
        EXPECT_EQ(app.game.hero.mp, 2);
        EXPECT_EQ(C("LabMain2").caption, StatusBlockText(app.game.hero));
        EXPECT_EQ(DrawsLeft(), 0u);
    }
}

// Starts each test on the town page with a known hero, the rival pictures in ImgS 0 to 3 and the
// monster pictures in ImgS 4 to 6.
struct TownButtons : Commands {
    // The file of the town's monster picture ImgS`image` (4..6).
    std::string MonsterPath(int image) {
        // ImgS 4, 5 and 6 take their files from opponentPictureFiles entries 0, 1 and 2, inside
        // the host's folder.
        return host.folder + "/cg/" + app.Get<MainPage>().opponentPictureFiles[image - 4];
    }
    void SetUp() override {
        Commands::SetUp();
        CharacterRecord& h = app.game.hero;
        h.maxHp = h.hp = 120;
        h.strength = 20;
        h.stamina = 15;
        h.speed = 10;
        h.resist = 3;
        app.Hide("PageBattle");
        app.Show("PageMain");
        // The rivals' pictures as the title leaves them; the monsters'
        // from their files, which the battle reads again at its own size.
        for (int i = 0; i <= 3; ++i) app.form.At("ImgS", i).picture = Picture::Blank(2, 2, RGB(i * 30, 0, 0));
        // The town is shown once, then the monster files are registered with the host and the town
        // is shown again so ImgS 4 to 6 come from those files. The battle page this leaves shown
        // is hidden again below.
        ShowTown(app);
        for (int i = 4; i <= 6; ++i)
            host.pictures[MonsterPath(i)] = Picture::Blank(2, 2, RGB(i * 30, 0, 0));
        ShowTown(app);
        app.Hide("PageBattle");
        app.Show("PageMain");
        // Both flags start at 1 so the tests can see the fight buttons reset them.
        duel.BossBattle = 1;
        app.game.rasetsuMode = 1;
    }
};

TEST_F(TownButtons, FreeFightDrawsOneOfThreeKindsAndItsPicture) {
    struct Case {
        std::vector<float> draws;
        int picture;
        const char* name;  // a catalogue monster's name, or null for a rival
    };
    // The first draw picks the kind of opponent. Below 0.4 it is a rival, and a second draw
    // chooses its picture among ImgS 1 to 3. A draw of 0.4 gives a stage monster with ImgS 4, and
    // 0.99 a cell monster with ImgS 5.
    const Case cases[] = {
        {{0.0f, 0.0f}, 1, nullptr}, {{0.1f, 0.5f}, 2, nullptr}, {{0.3f, 0.99f}, 3, nullptr},
        {{0.4f}, 4, "石碑"},          // 100 + stage 1
        {{0.99f}, 5, "スケルトン"},   // 200 + cell 11
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        app.Hide("PageBattle");
        app.Show("PageMain");
        for (float r : c.draws) Draws({r});
        Click("ComMain06");
        // Drops any scripted draws the start of the fight did not use, so they cannot carry into
        // the next case.
        Random().ClearQueue();
        EXPECT_EQ(C("ImgBattle").picture, app.form.At("ImgS", c.picture).picture);
        if (c.picture >= 4) {
            EXPECT_EQ(host.sizes[MonsterPath(c.picture)], (PictureSize{120, 120, PictureFit::Stretch}));
        }
        EXPECT_EQ(duel.BossBattle, 0);
        EXPECT_EQ(app.game.rasetsuMode, 0);
        EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageBattle"});
        if (c.name) EXPECT_EQ(TrimText(foe.name), c.name);
        else EXPECT_EQ(foe.tactics, 1);  // the rivals only attack
        EXPECT_EQ(Message().rfind("＞ Ｖ．Ｓ．" + TrimText(foe.name), 0), 0u);
        // The HP line of the opponent's label starts right after its name and one separator, so a
        // free-fight opponent shows its numbers rather than a talk line.
        EXPECT_EQ(C("LabBattle1(1)").caption.find("ＨＰ："), TrimText(foe.name).size() + 1);
        EXPECT_EQ(TrimText(hero.name), "勇者");
        EXPECT_EQ(hero.hp, 120);
    }
}

TEST_F(TownButtons, BossFightShowsTheBossAndItsWords) {
    app.game.heroProgress = {1, 1, 0};
    app.game.rasetsuMode = 1;
    duel.BossBattle = 0;
    // At stage 1, 1 the boss is リジェカ, shown with ImgS 6. Its label holds its name and talk line
    // instead of numbers, its HP is full, and the Rasetsu flag is cleared.
    Click("ComMain07");
    EXPECT_EQ(duel.BossBattle, 1);
    EXPECT_EQ(app.game.rasetsuMode, 0);
    EXPECT_EQ(C("ImgBattle").picture, app.form.At("ImgS", 6).picture);
    EXPECT_EQ(host.sizes[MonsterPath(6)], (PictureSize{120, 120, PictureFit::Stretch}));
    EXPECT_EQ(TrimText(foe.name), "リジェカ");
    EXPECT_EQ(C("LabBattle1(1)").caption, "リジェカ\r" + TrimLongText(foe.talkLine));
    EXPECT_EQ(foe.hp, foe.maxHp);
    EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageBattle"});
    EXPECT_TRUE(Shown("ComBattle1") || CommandsShown());
}

TEST_F(TownButtons, AWonBossFightOpensTheWayOn) {
    // A hero no boss of the first stage can stand against.
    CharacterRecord& h = app.game.hero;
    h.strength = 100000;
    h.speed = 300;
    h.stamina = 1000;
    const Long money = h.money;
    app.game.heroProgress = {1, 1, 0};
    Click("ComMain07");
    std::string allMessages;
    // Runs up to 40 steps: continue when ComBattle1 is shown, otherwise attack. The hero's numbers
    // end the fight well within that limit, and every message is kept for the failure output.
    for (int i = 0; i < 40 && Shown("PageBattle"); ++i) {
        if (Shown("ComBattle1")) Next();
        else Click("ComBattle2");
        allMessages += Message() + "\n";
    }
    ASSERT_FALSE(Shown("PageBattle")) << allMessages;
    EXPECT_NE(allMessages.find("リジェカを倒した！！\rボスを攻略した！！！"), std::string::npos) << allMessages;
    // The win counts one boss victory, swaps the boss button for the two onward buttons, pays a
    // reward and shows no error box.
    EXPECT_EQ(app.game.heroProgress.bossWins, 1);
    EXPECT_FALSE(Shown("ComMain07"));
    EXPECT_TRUE(Shown("ComMain08"));
    EXPECT_TRUE(Shown("ComMain09"));
    EXPECT_GT(h.money, money);
    EXPECT_EQ(C("LabMain2").caption, StatusBlockText(h));
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(Commands, ASleepTooDeepToCountStillLeavesAWayToWake) {
    hero.sleepDepth = 1 << 30;  // 20 times the depth is past the Long range
    HeroTurn();
    // 5 MP is no more than a depth of 2^30, so guts waking is refused as well.
    hero.mp = 5;
    Click("ComBattle2");  // no HP can pay for it: refused, and says so
    EXPECT_EQ(Message(), "ＨＰが足りません。");
    Click("ComBattle3");  // nor this MP
    EXPECT_EQ(Message(), "ＭＰが足りません。");
    EXPECT_TRUE(CommandsShown());
    // With a draw of 0 the depth becomes 2^30 × 2/3 = 715827882.67, cut to 715827882. Sleeping on
    // stays a way out when neither waking can be paid.
    Draws({0.0f});
    Click("ComBattle4");  // sleeping on makes the sleep shallower
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(hero.sleepDepth, 715827882);
    EXPECT_EQ(duel.BattlePhase, 999);
    EXPECT_TRUE(Shown("ComBattle1"));
}

}  // namespace
}  // namespace ostrel
