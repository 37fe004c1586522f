// The duel's phases, one click at a time, with scripted random draws.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "battle/formulas.h"
#include "tests/pages/battle/battle_fixture.h"
#include "pages/form/form1.h"

namespace ostrel {
namespace {

using testing::BattleFixture;
using testing::Fighter;

// The same builder as in the command tests, but kind and power are always given, since the engine
// tests depend on both.
MagicRecord Spell(const std::string& name, Long cost, Byte kind, Long power) {
    MagicRecord m;
    m.name = SetTextField(name);
    m.mpCost = cost;
    m.effectKind = kind;
    m.power = power;
    return m;
}

using DuelTest = BattleFixture;

// --- initiative and turns ---

TEST_F(DuelTest, InitiativeGoesToTheHeroWithHisShareOfTheSpeed) {
    struct Case {
        Long heroSpeed, foeSpeed;
        float r;
        bool heroFirst;
    };
    // The hero goes first when the draw times the sum of the speeds is below his speed. So 0.49 ×
    // 20 = 9.8 beats 10 but 0.5 × 20 = 10 does not, and 0.74 × 40 = 29.6 beats 30 but 0.75 × 40 =
    // 30 does not. With both speeds at 0, nothing is below 0.
    const Case cases[] = {
        {10, 10, 0.49f, true},  {10, 10, 0.5f, false},  // equal speeds: one half each
        {0, 0, 0.0f, false},    {0, 0, 0.99f, false},   // both 0: r = 0 >= 0, the opponent
        {30, 10, 0.74f, true},  {30, 10, 0.75f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.heroSpeed << " vs " << c.foeSpeed << " r " << c.r);
        hero.speed = c.heroSpeed;
        foe.speed = c.foeSpeed;
        foe.tactics = 1;  // always attacks, draws nothing
        duel.odds = "old odds";
        // Phase 0 draws exactly once, clears the odds and announces the opponent. It then hands
        // the turn either to the hero at phase 1 or to the opponent's attack at phase 10.
        At(0);
        Draws({c.r});
        Next();
        EXPECT_EQ(Message(), "＞ Ｖ．Ｓ．魔物");
        EXPECT_EQ(Odds(), "");
        EXPECT_EQ(duel.ActorIndex, c.heroFirst ? 0 : 1);
        EXPECT_EQ(duel.TargetIndex, c.heroFirst ? 1 : 0);
        EXPECT_EQ(duel.BattlePhase, c.heroFirst ? 1 : 10);
        EXPECT_EQ(DrawsLeft(), 0u);
    }
}

TEST_F(DuelTest, OpponentsTurnTakesTheActionItChooses) {
    struct Case {
        Long tactics;
        Long sleepDepth;
        Long phase;
    };
    // Tactics 1 attacks at phase 10. Codes with no rule, here 0 and 500, go back to phase 0 for a
    // new initiative roll. A sleeping opponent goes to 510 whatever its tactics.
    const Case cases[] = {
        {1, 0, 10},    // attacks
        {0, 0, 0},     // a code without a rule: a new initiative roll
        {500, 0, 0},
        {1, 3, 510},   // asleep, whatever its pattern
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tactics);
        foe.tactics = c.tactics;
        foe.sleepDepth = c.sleepDepth;
        foe.guarding = 1;
        hero.guarding = 1;
        hero.evasion = 10;
        foe.hitRate = 10;
        // From 999 with the hero as actor, the turn passes to the opponent with one action counted
        // and a fresh hit chance. Only the new actor's guard is ended, and the message is left
        // empty.
        At(999, 0);
        Next();
        EXPECT_EQ(duel.BattlePhase, c.phase);
        EXPECT_EQ(duel.ActorIndex, 1);
        EXPECT_EQ(duel.ActCount, 1);
        EXPECT_EQ(duel.HitChance, 67);  // 200·10 / 30
        EXPECT_EQ(foe.guarding, 0);     // the guard ends when its owner's turn begins
        EXPECT_EQ(hero.guarding, 1);
        EXPECT_EQ(Message(), "");
    }
}

TEST_F(DuelTest, AGuardLastsUntilTheGuardersNextTurn) {
    foe.tactics = 1;
    hero.attack = 50;
    hero.hitRate = 300;  // against evasion 0: a critical every time
    // Phase 20 with actor 1 is the opponent guarding. Its guard must last through the hero's whole
    // turn and end only when the opponent's own turn begins.
    At(20, 1);
    Next();
    EXPECT_EQ(Message(), "魔物は身を守っている。");
    EXPECT_EQ(foe.guarding, 1);
    Next();  // 999: the hero's turn begins, the opponent still guards
    EXPECT_EQ(duel.BattlePhase, 1);
    EXPECT_EQ(foe.guarding, 1);
    Next();
    // A hit chance of 200 and a roll of 0 give a critical, phase 11. The critical line and a
    // factor of 1.0 then give 2 × 50 = 100, which the guard cuts to a fifth.
    Draws({0.0f, 0.0f, 0.0f});
    Click("ComBattle2");
    ASSERT_EQ(duel.BattlePhase, 11);
    Draws({0.0f, 0.5f});
    Next();
    Next();
    EXPECT_EQ(foe.hp, 100 - 20);  // 2·50 = 100, guarded: a fifth
    Next();                        // 999: the opponent's turn ends its guard
    EXPECT_EQ(duel.ActorIndex, 1);
    EXPECT_EQ(foe.guarding, 0);
    EXPECT_EQ(DrawsLeft(), 0u);
}

// --- attacks ---

TEST_F(DuelTest, HitRate300AgainstEvasion0IsAlwaysACriticalOfTwiceTheAttack) {
    // Every roll value gives the same result, because a hit chance of 200 leaves a critical chance
    // of 100 that no draw below 1 can reach.
    for (float x : {0.0f, 0.5f, 0.99f}) {
        SCOPED_TRACE(x);
        hero = Fighter("勇者", 100);
        foe = Fighter("魔物", 500);
        hero.hitRate = 300;
        hero.attack = 50;
        foe.evasion = 0;
        foe.defence = 1000;  // ignored by a critical hit
        At(999, 1);
        Next();  // the hero's turn begins
        EXPECT_EQ(duel.HitChance, 200);
        Next();  // phase 1: the commands
        ASSERT_TRUE(Shown("ComBattle2"));
        // The three draws are the announcement's two word picks and the roll. The critical line
        // takes one more draw, and the damage factor the last.
        Draws({0.0f, 0.0f, x});
        Click("ComBattle2");
        EXPECT_EQ(duel.CritChance, 100);
        EXPECT_EQ(Odds(), "Hit200％  Crit100％");
        EXPECT_EQ(duel.BattlePhase, 11);
        Draws({0.0f});
        Next();
        Draws({0.5f});  // random factor 1.0
        Next();
        EXPECT_EQ(Message(), Lines({"勇者の攻撃、", "クリティカルヒット！！", "魔物に100のダメージ！"}));
        EXPECT_EQ(foe.hp, 400);
        EXPECT_EQ(duel.BattlePhase, 999);
        EXPECT_EQ(DrawsLeft(), 0u);
    }
}

TEST_F(DuelTest, AttackRollsCriticalHitOrMissAgainstTheOdds) {
    struct Case {
        float x;
        Long next;
    };
    // Hit chance 150: critical below 50, hit below 150 - never a miss; hit
    // chance 40: no critical, hit below 40.
    hero.hitRate = 300;
    foe.evasion = 50;  // 60000 / 400 = 150
    foe.defence = 7;
    // The roll is compared as a percentage. Below the critical chance, which is the hit chance
    // less 100, it gives phase 11 and leaves StrikeGuard at 0, so defence is ignored. Below the
    // hit chance it gives 12 with StrikeGuard at the target's defence, and anything else gives 13.
    // Here 0.49 is a critical and 0.5 a plain hit.
    const Case high[] = {{0.0f, 11}, {0.49f, 11}, {0.5f, 12}, {0.99f, 12}};
    for (const Case& c : high) {
        duel.HitChance = HitChanceOf(hero, foe);
        ASSERT_EQ(duel.HitChance, 150);
        At(10);
        Draws({0.0f, 0.0f, c.x});
        Next();
        EXPECT_EQ(duel.BattlePhase, c.next) << c.x;
        EXPECT_EQ(duel.StrikeGuard, c.next == 11 ? 0 : foe.defence);
    }
    // With a hit chance of 40 there is no critical chance, so 0.39 hits, 0.4 misses, and the odds
    // show Crit0％.
    const Case low[] = {{0.0f, 12}, {0.39f, 12}, {0.4f, 13}, {0.99f, 13}};
    for (const Case& c : low) {
        duel.HitChance = 40;
        At(10);
        Draws({0.0f, 0.0f, c.x});
        Next();
        EXPECT_EQ(duel.BattlePhase, c.next) << c.x;
        EXPECT_EQ(Odds(), "Hit40％  Crit0％");
    }
}

TEST_F(DuelTest, AttackMessagesCarryTheFighterWordsAndTheLinePicked) {
    struct Case {
        Byte spirit, swordArt;
        float adjective, noun;
        const char* announcement;
    };
    // The announcement's wording follows spirit, sword art and the two word draws. A hit chance of
    // 0 makes every roll a miss, so each case ends at phase 13.
    const Case cases[] = {
        {0, 0, 0.9f, 0.9f, "勇者の攻撃、"},
        {1, 0, 0.0f, 0.0f, "勇者の荒れ狂った攻撃、"},
        {2, 1, 0.99f, 0.0f, "勇者の芸術と化した一撃、"},
        {0, 2, 0.0f, 0.5f, "勇者の斬撃、"},
    };
    for (const Case& c : cases) {
        hero.spirit = c.spirit;
        hero.swordArt = c.swordArt;
        duel.HitChance = 0;
        At(10);
        Draws({c.adjective, c.noun, 0.5f});
        Next();
        EXPECT_EQ(Message(), c.announcement);
        EXPECT_EQ(duel.BattlePhase, 13);
    }
    const char* const misses[] = {"ミス！！", "スカ！！", "しかし攻撃は当たらなかった！！", "だが攻撃は空を切った！！",
                                  "スカッ"};
    const char* const criticals[] = {"クリティカルヒット！！", "急所に当たった！！", "会心の一撃！！", "絶好調命中！！",
                                     "強烈に響いた！！"};
    for (int k = 0; k < 5; ++k) {
        // r = (k + 0.5) / 5 falls in the middle of the k-th fifth, so each of the five miss lines
        // and the five critical lines is picked once. A miss line ends the action at 999, and a
        // critical line moves on to the damage at 12.
        const float r = (k + 0.5f) / 5;
        duel.message = "x";
        At(13);
        Draws({r});
        Next();
        EXPECT_EQ(Message(), Lines({"x", misses[k]}));
        EXPECT_EQ(duel.BattlePhase, 999);
        duel.message = "x";
        At(11);
        Draws({r});
        Next();
        EXPECT_EQ(Message(), Lines({"x", criticals[k]}));
        EXPECT_EQ(duel.BattlePhase, 12);
    }
}

TEST_F(DuelTest, DamageFollowsSpiritSwordArtShieldAndGuard) {
    struct Case {
        const char* what;
        Byte spirit, swordArt, barrier, guarding;
        Long guard;  // StrikeGuard left by the announcement
        float factor;
        Long damage;
    };
    // Attack 50. DamageOf(50, 0) = 100; DamageOf(50, 25) = 50;
    // DamageOf(50, 50) = 33; DamageOf(100, 25) = 133.
    const Case cases[] = {
        {"plain", 0, 0, 0, 0, 25, 0.5f, 50},
        {"low factor", 0, 0, 0, 0, 25, 0.0f, 40},
        {"berserk doubles the attack", 1, 0, 0, 0, 25, 0.5f, 133},
        {"flat has no factor", 2, 0, 0, 0, 25, -1, 50},
        {"holy sword doubles", 0, 1, 0, 0, 25, 0.5f, 100},
        {"shield doubles the defence", 0, 0, 1, 0, 25, 0.5f, 33},
        {"shield against a critical", 0, 0, 1, 0, 0, 0.5f, 100},
        {"guard takes a fifth", 0, 0, 0, 1, 25, 0.5f, 10},
        {"guard after the holy sword", 0, 1, 0, 1, 25, 0.5f, 20},
    };
    // A factor draw of 0.0 scales by 0.8 (50 becomes 40), and 0.5 scales by 1.0. Berserk doubles
    // the attack before the formula, the holy sword doubles the result, and the shield doubles
    // StrikeGuard, which a critical leaves at 0. A guard keeps a fifth after everything else, so
    // 100 becomes 20.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hero = Fighter("勇者", 100);
        foe = Fighter("魔物", 500);
        hero.attack = 50;
        hero.spirit = c.spirit;
        hero.swordArt = c.swordArt;
        foe.barrier = c.barrier;
        foe.guarding = c.guarding;
        duel.StrikeGuard = c.guard;
        duel.message = "x";
        At(12);
        // A factor of −1 marks the flat case, which draws nothing. DrawsLeft below proves no draw
        // was taken.
        if (c.factor >= 0) Draws({c.factor});
        Next();
        EXPECT_EQ(Message(), Lines({"x", "魔物に" + std::to_string(c.damage) + "のダメージ！"}));
        EXPECT_EQ(foe.hp, 500 - c.damage);
        EXPECT_EQ(duel.BattlePhase, 999);
        EXPECT_EQ(DrawsLeft(), 0u);
    }
}

TEST_F(DuelTest, MagicSwordStrikesAgainAtTwoThirdsUntilAMissEvenPastZeroHp) {
    hero.swordArt = 2;
    hero.hitRate = 300;
    hero.attack = 10;
    foe.hp = 10;
    foe.tactics = 1;
    // Starting at 999 with the opponent as actor hands the turn to the hero, whose hit chance is
    // then 200.
    At(999, 1);
    Next();
    Next();
    ASSERT_EQ(duel.HitChance, 200);
    // x per strike: critical, hit, hit, then a miss at 59 against 59.
    struct Strike {
        float x;
        const char* odds;
        bool critical, hit;
        Long hpAfter;
    };
    // After each hit, the next strike's hit chance is two thirds of the last, rounded: 200, 133,
    // 89, 59. From the second strike on, the odds also show the strike number. Each strike deals
    // 20, so HP goes 10 − 20 = −10, then −30, then −50.
    const Strike strikes[] = {
        {0.0f, "Hit200％  Crit100％", true, true, -10},
        {0.5f, "Hit133％  Crit33％  Act．2", false, true, -30},
        {0.88f, "Hit89％  Crit0％  Act．3", false, true, -50},
        {0.595f, "Hit59％  Crit0％  Act．4", false, false, -50},
    };
    bool first = true;
    for (const Strike& s : strikes) {
        SCOPED_TRACE(s.odds);
        Draws({0.0f, 0.0f, s.x});
        if (first) Click("ComBattle2");
        else Next();
        first = false;
        EXPECT_EQ(Message(), "勇者の連撃、");
        EXPECT_EQ(Odds(), s.odds);
        if (s.critical) {
            Draws({0.0f});
            Next();
        }
        if (s.hit) {
            ASSERT_EQ(duel.BattlePhase, 12);
            Draws({0.5f});
            Next();
            EXPECT_EQ(foe.hp, s.hpAfter);
            EXPECT_EQ(duel.BattlePhase, 10);  // again, though the target is down
        } else {
            ASSERT_EQ(duel.BattlePhase, 13);
            Draws({0.0f});
            Next();
            EXPECT_EQ(duel.BattlePhase, 999);
        }
    }
    // Only after the miss ends the action does phase 999 find the opponent down.
    Next();
    EXPECT_EQ(Message(), "魔物を倒した！！");
    EXPECT_EQ(DrawsLeft(), 0u);
}

// --- spells ---

TEST_F(DuelTest, GuardingTargetTakesAFifthOfDamageSpellsAndSleep) {
    // The fifth is rounded half to even like every amount of the duel: a
    // fifth that is not whole rounds to the nearer number, up or down.
    constexpr float kFactor08 = 0.0f;  // the lowest random factor, 0.8
    constexpr float kFactor1 = 0.5f;
    struct Case {
        const char* what;
        Long phase;
        MagicRecord spell;
        std::vector<float> draws;       // the random factor, then for sleep the resistance roll
        std::function<Long()> measure;  // what the step took away
        Long unguarded, guarded;
    };
    // The attack keeps a fifth of 100. Spells of kinds 1, 2 and 3, at phases 110, 120 and 130,
    // keep a fifth of their amount in HP, MP or sleep depth. Fifths that are not whole round: 2.2
    // to 2, 3.6 to 4, 12.8 to 13.
    const Case cases[] = {
        {"attack", 12, Spell("", 0, 0, 0), {kFactor1}, [this] { return 500 - foe.hp; }, 100, 20},
        {"hp spell", 110, Spell("炎", 0, 1, 100), {kFactor1}, [this] { return 500 - foe.hp; }, 100, 20},
        {"mp spell", 120, Spell("毒", 0, 2, 100), {kFactor1}, [this] { return 500 - foe.mp; }, 100, 20},
        {"sleep", 130, Spell("夢", 0, 3, 50), {kFactor1, 0.5f}, [this] { return foe.sleepDepth; }, 50, 10},
        // デルタの矢 at the lowest factor: 64, and a fifth of 12.8 is 13.
        {"hp spell, 12.8", 110, Spell("デルタの矢", 1, 1, 80), {kFactor08}, [this] { return 500 - foe.hp; }, 64, 13},
        {"hp spell, 2.2", 110, Spell("炎", 0, 1, 11), {kFactor1}, [this] { return 500 - foe.hp; }, 11, 2},
        {"mp spell, 3.6", 120, Spell("毒", 0, 2, 18), {kFactor1}, [this] { return 500 - foe.mp; }, 18, 4},
        {"mp spell, 2.2", 120, Spell("毒", 0, 2, 11), {kFactor1}, [this] { return 500 - foe.mp; }, 11, 2},
        {"sleep, 3.6", 130, Spell("夢", 0, 3, 18), {kFactor1, 0.5f}, [this] { return foe.sleepDepth; }, 18, 4},
        {"sleep, 2.2", 130, Spell("夢", 0, 3, 11), {kFactor1, 0.5f}, [this] { return foe.sleepDepth; }, 11, 2},
    };
    for (const Case& c : cases) {
        // Each case runs once unguarded and once guarded, from a fresh opponent with 500 HP and
        // 500 MP, so measure reads only what that one step took.
        for (Byte guarding : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << c.what << " guarding " << int(guarding));
            hero.attack = 50;
            foe = Fighter("魔物", 500);
            foe.maxMp = foe.mp = 500;
            foe.guarding = guarding;
            duel.StrikeGuard = 0;
            duel.CurrentSpell = c.spell;
            At(c.phase);
            for (float r : c.draws) random.Then(r);
            Next();
            EXPECT_EQ(c.measure(), guarding ? c.guarded : c.unguarded);
            EXPECT_EQ(DrawsLeft(), 0u);
        }
    }
}

TEST_F(DuelTest, CastingPaysTheCostAndReflectionTurnsHostileSpellsBack) {
    struct Case {
        const char* what;
        MagicRecord spell;
        Byte heroReflect, foeReflect;
        std::string message;  // when the action ends
        Long heroHp, foeHp;
        Byte barrier;
    };
    // The opponent's mirror turns a hostile spell (kind below 10) back on the caster, and a mirror
    // on the caster sends it back once more. Blessings and heals take effect as normal even with a
    // mirror in place.
    const Case cases[] = {
        {"no reflection", Spell("炎", 3, 1, 80), 0, 0,
         Lines({"勇者は魔法を発動させた―――", "＞炎", "魔物は80のダメージを受けた！"}), 100, 420, 0},
        {"reflected at the caster", Spell("炎", 3, 1, 80), 0, 1,
         Lines({"魔物は魔法を反射した！", "勇者は80のダメージを受けた！"}), 20, 500, 0},
        {"reflected twice", Spell("炎", 3, 1, 80), 1, 1,
         Lines({"魔物は魔法を反射した！", "勇者はさらに魔法を反射した！", "魔物は80のダメージを受けた！"}), 100, 420, 0},
        {"the caster's own mirror alone does nothing", Spell("炎", 3, 1, 80), 1, 0,
         Lines({"勇者は魔法を発動させた―――", "＞炎", "魔物は80のダメージを受けた！"}), 100, 420, 0},
        {"a blessing is never reflected", Spell("盾", 3, 25, 0), 0, 1,
         Lines({"勇者は魔法を発動させた―――", "＞盾", "勇者は周囲に防壁を張った！"}), 100, 500, 1},
        {"a heal is never reflected", Spell("水", 3, 20, 30), 0, 1,
         Lines({"勇者は魔法を発動させた―――", "＞水", "勇者のＨＰが30ポイント回復した。"}), 100, 500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hero = Fighter("勇者", 100);
        hero.maxMp = hero.mp = 10;
        // The heal case starts at 70 HP, so its 30 points bring the hero exactly to his maximum of
        // 100.
        hero.hp = c.spell.effectKind == 20 ? 70 : 100;
        hero.reflect = c.heroReflect;
        foe = Fighter("魔物", 500);
        foe.reflect = c.foeReflect;
        app.game.hero.Magic(1) = c.spell;
        At(1);
        Next();
        Click("ComBattle5");
        EXPECT_EQ(Message(), "勇者は魔法を発動させた―――");
        // Up to five steps carry the spell to 999. Each effect step from 110 to 200 takes one draw
        // of 0.5, a factor of 1.0.
        for (int i = 0; i < 5 && duel.BattlePhase != 999; ++i) {
            if (duel.BattlePhase >= 110 && duel.BattlePhase <= 200) Draws({0.5f});
            Next();
        }
        ASSERT_EQ(duel.BattlePhase, 999);
        EXPECT_EQ(Message(), c.message);
        // The cost of 3 is paid once, whatever the spell meets: 10 − 3 = 7.
        EXPECT_EQ(hero.mp, 7);
        EXPECT_EQ(hero.hp, c.heroHp);
        EXPECT_EQ(foe.hp, c.foeHp);
        EXPECT_EQ(hero.barrier, c.barrier);
        // A mirror that turned a spell back is spent; the others stay.
        const bool turned = c.spell.effectKind < 10 && c.foeReflect;
        EXPECT_EQ(foe.reflect, turned ? 0 : c.foeReflect);
        EXPECT_EQ(hero.reflect, turned ? 0 : c.heroReflect);
        EXPECT_EQ(DrawsLeft(), 0u);
    }
}

TEST_F(DuelTest, ASpellWithoutAnEffectFizzlesAndIsNotReflected) {
    foe.reflect = 1;
    hero.mp = 10;
    // Kind 5 has no effect step. Phase 101 pays the cost (10 − 2 = 8), shows the name and ends the
    // action, leaving the opponent's mirror and HP untouched.
    duel.CurrentSpell = Spell("謎", 2, 5, 100);
    duel.message = "x";
    At(101);
    Next();
    EXPECT_EQ(Message(), Lines({"x", "＞謎"}));
    EXPECT_EQ(hero.mp, 8);
    EXPECT_EQ(duel.BattlePhase, 999);
    EXPECT_EQ(foe.reflect, 1);
    EXPECT_EQ(foe.hp, 100);
}

TEST_F(DuelTest, SleepTakesHoldOnlyAboveDepthOne) {
    struct Case {
        Long power, resist;
        float resistDraw;
        Long before;
        Byte guarding;
        const char* says;
        Long after;
    };
    // The power, less the resisted part and cut to a fifth when guarded, becomes the depth only if
    // it is above 1: a fifth of 10 holds at 2, a fifth of 5 does not. An opponent already asleep
    // goes deeper only when the new depth beats the old one. Each case takes one factor draw and
    // one resistance draw.
    const Case cases[] = {
        {1, 0, 0.0f, 0, 0, "魔物には効かなかった。", 0},
        {2, 0, 0.0f, 0, 0, "魔物は眠り崩れた・・・", 2},
        {10, 10, 0.85f, 0, 0, "魔物は眠り崩れた・・・", 2},   // resisted 8
        {10, 10, 0.95f, 0, 0, "魔物には効かなかった。", 0},  // resisted 9: depth 1
        {5, 0, 0.0f, 5, 0, "魔物は既に眠っている。", 5},
        {4, 0, 0.0f, 5, 0, "魔物は既に眠っている。", 5},
        {8, 0, 0.0f, 5, 0, "魔物はより深い眠りに落ちた。", 8},
        {10, 0, 0.0f, 0, 1, "魔物は眠り崩れた・・・", 2},   // a fifth of 10
        {5, 0, 0.0f, 0, 1, "魔物には効かなかった。", 0},    // a fifth of 5
        {1, 0, 0.0f, 7, 0, "魔物には効かなかった。", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.power << "/" << c.resist << "/" << c.before);
        foe.resist = c.resist;
        foe.sleepDepth = c.before;
        foe.guarding = c.guarding;
        duel.CurrentSpell = Spell("夢", 0, 3, c.power);
        duel.message = "x";
        At(130);
        Draws({0.5f, c.resistDraw});
        Next();
        EXPECT_EQ(Message(), Lines({"x", c.says}));
        EXPECT_EQ(foe.sleepDepth, c.after);
        EXPECT_EQ(duel.BattlePhase, 999);
        EXPECT_EQ(DrawsLeft(), 0u);
    }
}

TEST_F(DuelTest, DispelRemovesOneStatusPerClickThenSaysNothingIsLeft) {
    struct Case {
        Byte spirit, swordArt, barrier;
        Long sleep;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {1, 2, 1, 0, {"魔物の精神をリセットした！！", "魔物の剣術をリセットした！！", "魔物の防壁をリセットした！！", "・・・・・"}},
        {2, 0, 0, 3, {"魔物の精神をリセットした！！", "魔物の眠りをリセットした！！", "・・・・・"}},
        {0, 1, 2, 4,
         {"魔物の剣術をリセットした！！", "魔物の防壁をリセットした！！", "魔物の眠りをリセットした！！", "・・・・・"}},
        {0, 0, 0, 0, {"・・・・・"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.messages.front());
        foe.spirit = c.spirit;
        foe.swordArt = c.swordArt;
        foe.barrier = c.barrier;
        foe.sleepDepth = c.sleep;
        duel.CurrentSpell = Spell("解呪", 0, 9, 0);
        // Phase 100 with kind 9 reaches 190 in two steps. Each later step clears one status in the
        // order spirit, sword art, barrier, sleep. The step that finds none left says "・・・・・" and
        // ends the action.
        At(100);
        Next();
        Next();
        ASSERT_EQ(duel.BattlePhase, 190);
        std::vector<std::string> seen;
        for (int i = 0; i < 6 && duel.BattlePhase == 190; ++i) {
            Next();
            seen.push_back(Message());
        }
        EXPECT_EQ(seen, c.messages);
        EXPECT_EQ(duel.BattlePhase, 999);
        EXPECT_EQ(foe.spirit + foe.swordArt + foe.barrier + foe.sleepDepth, 0);
    }
    // The mirror is not a status a dispel removes.
    hero.reflect = 1;
    // With the opponent acting, the hero is the target, and the mirror on him is not cleared.
    At(190, 1);
    Next();
    EXPECT_EQ(Message(), "・・・・・");
    EXPECT_EQ(hero.reflect, 1);
}

TEST_F(DuelTest, HpAndMpDamageAndHealing) {
    struct Case {
        const char* what;
        MagicRecord spell;
        Long foeMp, heroHp;
        std::string says;
        Long heroHpAfter, foeHpAfter, foeMpAfter;
    };
    // MP damage stops at the MP left, 40 of 80, and its message reports 40. A heal stops at the
    // maximum, but its message reports the full power. A negative heal has no floor, so 50 − 5000
    // = −4950.
    const Case cases[] = {
        {"hp damage", Spell("炎", 0, 1, 80), 40, 100, "魔物は80のダメージを受けた！", 100, 20, 40},
        {"mp damage", Spell("毒", 0, 2, 30), 40, 100, "魔物はＭＰに30のダメージを受けた！", 100, 100, 10},
        {"mp damage stops at 0", Spell("毒", 0, 2, 80), 40, 100, "魔物はＭＰに40のダメージを受けた！", 100, 100, 0},
        {"heal", Spell("水", 0, 20, 30), 40, 50, "勇者のＨＰが30ポイント回復した。", 80, 100, 40},
        {"heal stops at the maximum", Spell("水", 0, 20, 99999), 40, 50, "勇者のＨＰが99999ポイント回復した。", 100,
         100, 40},
        {"a negative heal wounds", Spell("死", 0, 20, -5000), 40, 50, "勇者のＨＰが-5000ポイント回復した。", -4950,
         100, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hero.hp = c.heroHp;
        foe.hp = 100;
        foe.maxMp = foe.mp = c.foeMp;
        duel.CurrentSpell = c.spell;
        duel.message = "x";
        // Kind 1 is run at 110, kind 2 at 120, and the heals at 200.
        At(c.spell.effectKind == 1 ? 110 : c.spell.effectKind == 2 ? 120 : 200);
        Draws({0.5f});
        Next();
        EXPECT_EQ(Message(), Lines({"x", c.says}));
        EXPECT_EQ(hero.hp, c.heroHpAfter);
        EXPECT_EQ(foe.hp, c.foeHpAfter);
        EXPECT_EQ(foe.mp, c.foeMpAfter);
        EXPECT_EQ(duel.BattlePhase, 999);
    }
}

TEST_F(DuelTest, BlessingsSetTheCastersStatusAndItsTag) {
    struct Case {
        Byte kind;
        const char* says;
        const char* tag;
    };
    // Kinds 21 to 27, run at phase 210, each set one status on the caster. The status list then
    // holds that status's tag followed by a line break.
    const Case cases[] = {
        {21, "勇者は発散の神の加護を得た！", "[ベルセルク]"}, {22, "勇者は収束の神の加護を得た！", "[フラット]"},
        {23, "勇者は聖流祖の加護を得た！", "[聖剣]"},         {24, "勇者は魔流祖の加護を得た！", "[魔剣]"},
        {25, "勇者は周囲に防壁を張った！", "[シールド]"},     {26, "勇者は周囲を霧で包んだ！", "[ミスト]"},
        {27, "勇者は魔法斥力を纏った！", "[魔法反射]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        hero = Fighter("勇者", 100);
        duel.CurrentSpell = Spell("祈り", 0, c.kind, 0);
        duel.message = "x";
        At(210);
        Next();
        EXPECT_EQ(Message(), Lines({"x", c.says}));
        EXPECT_EQ(C("LabBattle2").caption, std::string(c.tag) + "\r");
        EXPECT_EQ(duel.BattlePhase, 999);
    }
}

// --- status display ---

TEST_F(DuelTest, StatusShowsNumbersBarsAndTags) {
    hero = Fighter("勇者", 100);
    hero.hp = 37;
    hero.maxMp = 12;
    hero.mp = 5;
    // The label is the name, then HP and MP as value／maximum on separate lines. With no status
    // set, the tag list is empty.
    page.ShowCombatantStatus(0);
    EXPECT_EQ(C("LabBattle1(0)").caption, "勇者\rＨＰ：37／100\rＭＰ：5／12");
    EXPECT_EQ(C("LabBattle2").caption, "");

    struct Bar {
        Long hp, maxHp;
        int width;
    };
    // The bar is 3975 wide at full HP and shrinks with the share of HP left, cut to a whole
    // number. So 50 of 100 gives 1987, 1 of 3 gives 1325, and 1 of a million gives 0. HP at or
    // below 0 gives 0, and HP above the maximum stays at full width.
    const Bar bars[] = {{100, 100, 3975}, {50, 100, 1987}, {1, 3, 1325}, {0, 100, 0},
                        {-20, 100, 0},    {1, 1000000, 0}, {150, 100, 3975}};
    for (const Bar& b : bars) {
        foe.hp = b.hp;
        foe.maxHp = b.maxHp;
        page.ShowCombatantStatus(1);
        EXPECT_EQ(C("ShapeBattle(1)").width, b.width) << b.hp << "/" << b.maxHp;
    }

    hero.spirit = 2;
    hero.swordArt = 1;
    hero.barrier = 2;
    hero.reflect = 1;
    hero.sleepDepth = 12;
    // Tags appear in the order spirit, sword art, barrier, mirror, sleep, and the sleep tag
    // carries its depth.
    page.ShowCombatantStatus(0);
    EXPECT_EQ(C("LabBattle2").caption, "[フラット]\r[聖剣]\r[ミスト]\r[魔法反射]\r[眠り12]\r");

    // A boss and a Rasetsu speak instead of showing their numbers.
    foe = Fighter("魔物", 100);
    foe.talkLine = SetLongText("「一行目\r二行目」");
    // The opponent shows its numbers only when neither the boss flag nor the Rasetsu flag is set.
    // Either flag replaces them with its talk line.
    for (Byte boss : {0, 1}) {
        for (Byte rasetsu : {0, 1}) {
            duel.BossBattle = boss;
            app.game.rasetsuMode = rasetsu;
            page.ShowCombatantStatus(1);
            EXPECT_EQ(C("LabBattle1(1)").caption,
                      boss || rasetsu ? "魔物\r「一行目\r二行目」" : "魔物\rＨＰ：100／100\rＭＰ：0／0");
        }
    }
}

// --- end of an action and of the fight ---

TEST_F(DuelTest, EndOfActionChecksTheHeroFirstThenTheOpponent) {
    struct Case {
        Long heroHp, foeHp;
        Byte boss, rasetsu;
        std::string says;
        Long next;
    };
    // The hero's death is checked first, so 0 HP on both sides counts as a death, phase 1000. With
    // the opponent down, a boss goes to 1002 whether or not the Rasetsu flag is set, a Rasetsu
    // alone to 1010, and any other opponent to 1100.
    const Case cases[] = {
        {0, 0, 0, 0, "勇者は死んでしまった！！", 1000},
        {-3, 50, 1, 0, "勇者は死んでしまった！！", 1000},
        {1, 0, 0, 0, "魔物を倒した！！", 1100},
        {1, -9, 1, 0, "魔物を倒した！！", 1002},
        {1, 0, 0, 1, "魔物を倒した！！", 1010},
        {1, 0, 1, 1, "魔物を倒した！！", 1002},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says + std::to_string(c.next));
        hero.hp = c.heroHp;
        foe.hp = c.foeHp;
        duel.BossBattle = c.boss;
        app.game.rasetsuMode = c.rasetsu;
        // A picture is set so the check below can see that every outcome except death clears it.
        // The odds are cleared in each case.
        C("ImgBattle").picture = Picture::Blank(4, 4, kBlack);
        duel.odds = "odds";
        At(999);
        Next();
        EXPECT_EQ(Message(), c.says);
        EXPECT_EQ(Odds(), "");
        EXPECT_EQ(duel.BattlePhase, c.next);
        EXPECT_EQ(C("ImgBattle").picture.empty(), c.next != 1000);
    }
}

TEST_F(DuelTest, DeathShowsTheMemorialAndKeepsNothing) {
    app.game.hero.hp = 100;
    hero.hp = -5;
    At(1000);
    // The memorial starts with the hero's name. The record's HP stays 100, so the fight's wounds
    // are not written back on death.
    Next();
    EXPECT_EQ(C("LabDeath").caption,
              Lines({"勇者", "あなたの記憶は文字となり", "あなたの存在は過去となり", "冷たい石碑に刻まれた。", "",
                     "ときどき誰かが訪れれば・・・", "死後の世界を信じずとも", "あなたの魂を想うのだろう", "",
                     "ただそれだけの理由でのみ、", "オストレルは終わらない"}));
    EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageDeath"});
    EXPECT_EQ(app.game.hero.hp, 100);
}

TEST_F(DuelTest, RewardStopsAtTheMoneyCap) {
    struct Case {
        Long money, foeMoney;
        float factor;
        Long amount;
    };
    // The reward is the opponent's money times a factor from 0.8 up to just under 1.2, cut so the
    // hero's money never passes 999999999. 999999979 + 20 reaches the cap exactly, 999999990 gets
    // only 9, and a full purse gets 0.
    const Case cases[] = {
        {100, 20, 0.5f, 20},
        {0, 45, 0.0f, 36},    // 0.8 · 45
        {0, 45, 0.99f, 54},   // 1.196 · 45 = 53.8
        {999999978, 20, 0.5f, 20},
        {999999979, 20, 0.5f, 20},
        {999999990, 20, 0.5f, 9},
        {999999999, 20, 0.5f, 0},
        {500, 2000000000, 0.0f, 999999499},  // a reward past the cap still fits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.money);
        app.game.hero.money = c.money;
        foe.money = c.foeMoney;
        At(1100);
        Draws({c.factor});
        Next();
        EXPECT_EQ(Message(), std::to_string(c.amount) + "＄を獲得した。");
        EXPECT_EQ(app.game.hero.money, c.money + c.amount);
        EXPECT_EQ(duel.BattlePhase, 1101);
    }
}

TEST_F(DuelTest, BossAndRasetsuVictoriesAddTheirLine) {
    struct Case {
        Byte east, north;
        bool bossButtonStays;
    };
    // At progress 1, 1 and 3, 4 the boss button is gone after the win; at 6, 6 it stays.
    const Case cases[] = {{1, 1, false}, {3, 4, false}, {6, 6, true}};
    for (const Case& c : cases) {
        app.game.heroProgress = {c.east, c.north, 0};
        app.Show("ComMain07");
        app.Hide("ComMain08");
        app.Hide("ComMain09");
        duel.message = "魔物を倒した！！";
        At(1002);
        Next();
        EXPECT_EQ(Message(), Lines({"魔物を倒した！！", "ボスを攻略した！！！"}));
        EXPECT_EQ(app.game.heroProgress.bossWins, 1);
        EXPECT_EQ(duel.BattlePhase, 1100);
        // The reward, then home: the way on is open, and only the last
        // cell's boss can be fought again.
        Draws({0.5f, 0.5f});
        // The first step pays the reward and moves to 1101. The second goes home on a story draw
        // of 0.5. ShowOnly below restores the battle page for the next case.
        Next();
        Next();
        EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageMain"});
        EXPECT_EQ(Shown("ComMain07"), c.bossButtonStays);
        EXPECT_TRUE(Shown("ComMain08"));
        EXPECT_TRUE(Shown("ComMain09"));
        app.ShowOnly("PageBattle");
    }
    duel.message = "魔物を倒した！！";
    // Phase 1010 adds the Rasetsu line and then moves on to the reward at 1100, as a boss victory
    // does.
    At(1010);
    Next();
    EXPECT_EQ(Message(), Lines({"魔物を倒した！！", "羅刹を仕留めた！！！"}));
    EXPECT_EQ(duel.BattlePhase, 1100);
}

// --- numbers past the range, and run-time errors inside a fight ---

// A step whose numbers pass the Long range works them out wide and holds
// what it keeps to the range: no error box, and the state moves on, so the
// step never meets the same failure again.
TEST_F(DuelTest, NumbersPastTheRangeNeverStopAFight) {
    constexpr Long kMax = 2147483647;
    constexpr Long kMin = -2147483647 - 1;
    struct Case {
        const char* what;
        Long phase;
        std::function<void()> arrange;
        std::vector<float> draws;
        std::function<long long()> observe;
        long long expected;
        Long next;
    };
    // A sleep of 2^30 + 1 at 510 becomes (2^30 + 1) × 2/3 = 715827883.33, cut to 715827883. Blood
    // waking from 2^30 would cost 20 × 2^30 HP, so HP stops at kMin and the turn returns to phase
    // 1. A boss win count that cannot pass 255 stays at 255, and the step still moves on.
    const Case cases[] = {
        {"berserk doubles an attack past the range: the blow stops at the top", 12,
         [this] {
             hero.spirit = 1;
             // Berserk doubles 2^30 to 2^31, one past kMax, so the blow stops at kMax and HP
             // becomes 100 − kMax.
             hero.attack = 1 << 30;
             duel.StrikeGuard = 0;
         },
         {0.5f}, [this] { return foe.hp; }, 100LL - kMax, 999},
        {"a defence below -2^30 is no defence: the fighter is hurt by twice the attack", 12,
         [this] {
             hero.attack = 1000;
             // The expected 100 − 2000 shows that such a defence counts as none: the blow is twice
             // the attack of 1000.
             foe.defence = -(1 << 30) - 1;
             duel.StrikeGuard = foe.defence;
         },
         {0.5f}, [this] { return foe.hp; }, 100 - 2000, 999},
        {"a huge heal stops at the maximum", 200,
         [this] {
             hero.maxHp = kMax;
             hero.hp = 2147483000;
             // 2147483000 + 2000000000 is far past the range, so the heal stops at the maximum of
             // kMax.
             duel.CurrentSpell = Spell("水", 0, 20, 2000000000);
         },
         {0.5f}, [this] { return hero.hp; }, kMax, 999},
        {"a sleep above 2^30 sleeps on two thirds as deep", 510, [this] { hero.sleepDepth = (1 << 30) + 1; }, {0.0f},
         [this] { return hero.sleepDepth; }, 715827883, 999},
        {"waking by blood from such a sleep costs all the HP a Long holds", 500,
         [this] { hero.sleepDepth = 1 << 30; }, {}, [this] { return hero.hp; }, kMin, 1},
        {"the initiative between the largest speeds", 0,
         [this] {
             // The sum 2 × kMax is worked out wide, so 0.25 of it is still below kMax and the hero
             // goes first.
             hero.speed = kMax;
             foe.speed = kMax;
         },
         {0.25f}, [this] { return duel.ActorIndex; }, 0, 1},
        {"a spell that gives MP, cast at the top of the range", 101,
         [this] {
             hero.mp = kMax - 10;
             // A cost of −5000 adds 5000 MP, which stops at kMax. Kind 20 then moves on to the
             // heal step at 200.
             duel.CurrentSpell = Spell("死", -5000, 20, -5000);
         },
         {}, [this] { return hero.mp; }, kMax, 200},
        {"a reward out of range meets the money cap", 1100, [this] { foe.money = 2000000000; }, {0.99f},
         [this] { return app.game.hero.money; }, 999999999, 1101},
        {"the 255th boss victory is counted as the last", 1002, [this] { app.game.heroProgress.bossWins = 255; }, {},
         [this] { return app.game.heroProgress.bossWins; }, 255, 1100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from fresh fighters, no error boxes, the battle page alone with its
        // commands hidden, 10 money and stage 1, 1, so nothing leaks from one case into the next.
        hero = Fighter("勇者", 100);
        foe = Fighter("魔物", 100);
        foe.tactics = 1;
        host.boxes.clear();
        app.ShowOnly("PageBattle");
        page.HideBattleCommands();
        app.game.hero.money = 10;
        app.game.heroProgress = {1, 1, 0};
        c.arrange();
        At(c.phase);
        for (float r : c.draws) Draws({r});
        Next();
        EXPECT_TRUE(host.boxes.empty());
        EXPECT_EQ(c.observe(), c.expected);
        EXPECT_EQ(duel.BattlePhase, c.next);
        // Clears any draw the step left unused.
        Random().ClearQueue();
    }
}

// What is still an error (a position off the grid, only from an edited
// save) shows the box once; the fight goes on from a sane phase, and ends
// in the town, which shows even though it cannot be drawn for such a place
// (its own box).
TEST_F(DuelTest, AnErrorShowsTheBoxAndTheFightGoesOnFromASanePhase) {
    // With progress 0, 0 the step at 1101 raises the overflow error. One box appears, and the duel
    // moves to 1200 with ComBattle1 shown instead of repeating the failing step.
    app.game.heroProgress = {0, 0, 0};  // no stage number
    app.game.hero.money = 10;
    At(1101);
    Next();
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, UnexpectedErrorText(kErrOverflow));
    EXPECT_EQ(duel.BattlePhase, 1200);
    EXPECT_TRUE(Shown("ComBattle1"));
    // Going home shows the town page and a second box from drawing it. No reward step ran, since
    // the duel went from 1101 to 1200, so the money stays at 10.
    Next();
    EXPECT_EQ(host.boxes.size(), 2u);
    EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageMain"});
    EXPECT_EQ(app.game.hero.money, 10);
}

}  // namespace
}  // namespace ostrel
