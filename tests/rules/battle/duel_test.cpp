// The duel engine on its own: one phase at a time, with scripted draws.
// These cases pin the rounding and the order of the battle's arithmetic,
// the reflections of every hostile kind and the number of draws each step
// makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "battle/duel.h"
#include "battle/formulas.h"
#include "core/random.h"
#include "world/spells.h"

namespace ostrel {
namespace {

// r = 0.25 gives the factor 0.9 exactly enough that 0.9 × 5 = 4.5 and
// 0.9 × 15 = 13.5; half to even makes them 4 and 14 (up would give 5 and
// 14, down 4 and 13).
constexpr float kFactor09 = 0.25f;
// r = 0.5 gives the factor 1.
constexpr float kFactor1 = 0.5f;

struct DuelFixture : ::testing::Test {
    ScopedRandom random{5};
    Game game;
    Duel duel{game};
    Combatant& hero = game.combatants[0];
    Combatant& foe = game.combatants[1];

    void SetUp() override {
        hero = Fighter("勇者", 1000);
        foe = Fighter("魔物", 1000);
        game.heroProgress = {1, 1, 0};
    }
    static Combatant Fighter(const char* name, Long hp) {
        Combatant c;
        c.name = SetTextField(name);
        c.maxHp = c.hp = hp;
        c.maxMp = c.mp = 100;
        return c;
    }
    // Runs `phase` with `actor` acting, drawing exactly `draws` (plus one
    // spare that must be left over).
    DuelStep Run(Phase phase, std::initializer_list<float> draws, int actor = 0) {
        duel.BattlePhase = PhaseNumber(phase);
        duel.ActorIndex = static_cast<Integer>(actor);
        duel.TargetIndex = static_cast<Integer>(1 - actor);
        for (float r : draws) random.Then(r);
        random.Then(0.123f);
        DuelStep step = duel.Step();
        EXPECT_EQ(Random().QueuedCount(), 1u) << "the step drew " << (Random().QueuedCount() > 1 ? "fewer" : "more")
                                              << " values than scripted";
        Random().ClearQueue();
        return step;
    }
    void Cast(Byte kind, Long power) {
        duel.CurrentSpell = MagicRecord{};
        duel.CurrentSpell.name = SetTextField("術");
        duel.CurrentSpell.effectKind = kind;
        duel.CurrentSpell.power = power;
    }
};

TEST_F(DuelFixture, TheRandomFactorRoundsHalfToEvenEverywhere) {
    struct Case {
        const char* what;
        Long value;
        Long expected;
    } cases[] = {{"4.5 goes down to 4", 5, 4}, {"13.5 goes up to 14", 15, 14}, {"6.3 is 6", 7, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Cast(kEffectHpDamage, c.value);
        foe.hp = 1000;
        Run(Phase::HpDamage, {kFactor09});
        EXPECT_EQ(1000 - foe.hp, c.expected);

        Cast(kEffectMpDamage, c.value);
        foe.mp = 100;
        Run(Phase::MpDamage, {kFactor09});
        EXPECT_EQ(100 - foe.mp, c.expected);

        Cast(kEffectSleep, c.value);
        foe.sleepDepth = 0;
        foe.resist = 0;
        Run(Phase::Sleep, {kFactor09, 0.0f});
        EXPECT_EQ(foe.sleepDepth, c.expected);

        Cast(kEffectHeal, c.value);
        hero.hp = 1;
        Run(Phase::Heal, {kFactor09});
        EXPECT_EQ(hero.hp, 1 + c.expected);
    }
}

TEST_F(DuelFixture, AttackDamageRoundsTheFactorHalfToEven) {
    // DamageOf(5, 3) = 50 / 11 = 4.55 → 5; DamageOf(9, 1) = 162 / 11 = 14.7 → 15.
    struct Case { Long attack, defence, damage; } cases[] = {{5, 3, 4}, {9, 1, 14}};
    for (const auto& c : cases) {
        hero.attack = c.attack;
        foe.hp = 1000;
        duel.StrikeGuard = c.defence;
        Run(Phase::Damage, {kFactor09});
        EXPECT_EQ(1000 - foe.hp, c.damage) << c.attack << " against " << c.defence;
    }
}

TEST_F(DuelFixture, TheGuardRoundsItsFifthAndComesLast) {
    struct Case {
        const char* what;
        Byte swordArt;
        Long attack, defence, base, damage;
    } cases[] = {
        {"11 / 5 = 2.2 is 2", 0, 11, 6, 11, 2},  // 242 / 23 = 10.5 → 11
        {"13 / 5 = 2.6 is 3", 0, 13, 7, 13, 3},  // 338 / 27 = 12.5 → 13
        // The holy sword doubles first: 7 × 2 = 14, then 14 / 5 = 2.8 is 3
        // (guarding first would give 1 × 2 = 2).
        {"doubling before the guard", 1, 7, 4, 7, 3},  // 98 / 15 = 6.5 → 7
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        hero.swordArt = c.swordArt;
        hero.attack = c.attack;
        foe.guarding = 1;
        foe.hp = 1000;
        duel.StrikeGuard = c.defence;
        ASSERT_EQ(DamageOf(c.attack, c.defence), c.base);
        Run(Phase::Damage, {kFactor1});
        EXPECT_EQ(1000 - foe.hp, c.damage);
    }
}

TEST_F(DuelFixture, TheGuardComesBeforeTheMpCapAndBeforeTheResistance) {
    // MP damage 50 against a guard is 10, and only then capped by the 20 MP
    // the target has (capping first would leave 4).
    Cast(kEffectMpDamage, 50);
    foe.guarding = 1;
    foe.mp = 20;
    Run(Phase::MpDamage, {kFactor1});
    EXPECT_EQ(foe.mp, 10);
    // Sleep of strength 100 against a guard is 20, then the resistance roll
    // Int(0.5 × 10) = 5 is taken off: depth 15 (the other order gives 19).
    Cast(kEffectSleep, 100);
    foe.resist = 10;
    foe.sleepDepth = 0;
    Run(Phase::Sleep, {kFactor1, 0.5f});
    EXPECT_EQ(foe.sleepDepth, 15);
}

TEST_F(DuelFixture, EveryHostileKindIsReflectedAndCounterReflected) {
    struct Case {
        const char* what;
        Byte kind;
        Long power;
        Phase effect;
        std::initializer_list<float> draws;
    } cases[] = {
        {"HP damage", kEffectHpDamage, 10, Phase::HpDamage, {kFactor1}},
        {"MP damage", kEffectMpDamage, 10, Phase::MpDamage, {kFactor1}},
        {"sleep", kEffectSleep, 10, Phase::Sleep, {kFactor1, 0.0f}},
        {"dispel", kEffectDispel, 0, Phase::Dispel, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool counter : {false, true}) {
            SCOPED_TRACE(counter ? "counter-reflected" : "reflected");
            hero = Fighter("勇者", 1000);
            foe = Fighter("魔物", 1000);
            hero.spirit = foe.spirit = 1;  // something for the dispel to take
            foe.reflect = 1;
            hero.reflect = counter ? 1 : 0;
            Cast(c.kind, c.power);
            Run(Phase::Cast, {});
            EXPECT_EQ(duel.NextPhase, PhaseNumber(Phase::Reflection));
            Run(Phase::Reflection, {});
            EXPECT_EQ(foe.reflect, 0);
            if (counter) {
                EXPECT_EQ(duel.NextPhase, PhaseNumber(Phase::CounterReflection));
                Run(Phase::CounterReflection, {});
                EXPECT_EQ(hero.reflect, 0);
            }
            EXPECT_EQ(duel.NextPhase, PhaseNumber(c.effect));
            const Combatant before[2] = {hero, foe};
            duel.BattlePhase = PhaseNumber(c.effect);
            for (float r : c.draws) random.Then(r);
            duel.Step();
            // The reflected spell strikes the caster; the counter sends it on.
            const Combatant& struck = counter ? foe : hero;
            const Combatant& spared = counter ? hero : foe;
            const Combatant& struckBefore = counter ? before[1] : before[0];
            const Combatant& sparedBefore = counter ? before[0] : before[1];
            EXPECT_FALSE(struck == struckBefore);
            EXPECT_EQ(spared, sparedBefore);
        }
    }
}

TEST_F(DuelFixture, DrawsOnlyWhatTheStepNeeds) {
    // The flat strike takes no random factor.
    hero.spirit = 2;
    hero.attack = 10;
    duel.StrikeGuard = 0;
    Run(Phase::Damage, {});
    EXPECT_EQ(foe.hp, 1000 - 20);
    // The escape always draws, even when a sleeping opponent lets the hero
    // go anyway.
    foe.sleepDepth = 3;
    foe.speed = 100;
    hero.speed = 1;
    Run(Phase::Escape, {0.99f});
    EXPECT_EQ(duel.NextPhase, PhaseNumber(Phase::EscapeReturn));
    // A won fight against a Rasetsu draws no chance scene.
    game.rasetsuMode = 1;
    duel.BossBattle = 0;
    DuelStep step = Run(Phase::VictoryReturn, {});
    EXPECT_EQ(step.exit, DuelExit::RasetsuDefeated);
    game.rasetsuMode = 0;
    step = Run(Phase::VictoryReturn, {0.5f});
    EXPECT_EQ(step.exit, DuelExit::Town);
}

TEST_F(DuelFixture, ExitsOfAFinishedFight) {
    struct Case {
        const char* what;
        Phase phase;
        Byte rasetsu, boss, east, north;
        std::initializer_list<float> draws;
        DuelExit exit;
        Long story;
    } cases[] = {
        {"death", Phase::Death, 0, 0, 1, 1, {}, DuelExit::Death, 0},
        {"escape home", Phase::EscapeReturn, 0, 0, 1, 1, {}, DuelExit::Town, 0},
        {"escape from a Rasetsu", Phase::EscapeReturn, 1, 0, 1, 1, {}, DuelExit::Rasetsu, 0},
        {"victory home", Phase::VictoryReturn, 0, 0, 1, 1, {0.011f}, DuelExit::Town, 0},
        {"one in a hundred", Phase::VictoryReturn, 0, 0, 1, 1, {0.0f, 0.1f}, DuelExit::Story, 10401},
        {"the last boss in the east", Phase::VictoryReturn, 0, 1, 6, 5, {}, DuelExit::Story, 1001},
        {"the last boss in the north", Phase::VictoryReturn, 0, 1, 5, 6, {}, DuelExit::Story, 2001},
        {"a Rasetsu beaten", Phase::VictoryReturn, 1, 0, 2, 2, {}, DuelExit::RasetsuDefeated, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        game.rasetsuMode = c.rasetsu;
        duel.BossBattle = c.boss;
        game.heroProgress = {c.east, c.north, 0};
        hero.hp = 7;
        hero.mp = 3;
        game.hero.hp = game.hero.mp = 100;
        DuelStep step = Run(c.phase, c.draws);
        EXPECT_EQ(step.exit, c.exit);
        EXPECT_EQ(step.story, c.story);
        if (c.phase != Phase::Death) {
            // The hero keeps the wounds of the fight.
            EXPECT_EQ(game.hero.hp, 7);
            EXPECT_EQ(game.hero.mp, 3);
        } else {
            EXPECT_EQ(game.hero.hp, 100);
        }
    }
}

// A received character may carry any numbers its file can hold. Those that
// once broke a fight on every turn (a defence below -2^30, the largest
// speed, spells of the largest power and the lowest cost, the lowest
// resistance) stand as an opponent and are fought to the end.
TEST(ReceivedCharacter, ExtremeNumbersAreFoughtToTheEnd) {
    constexpr Long kMax = 2147483647;
    constexpr Long kMin = -2147483647 - 1;
    int longest = 0;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        ScopedRandom random(seed);
        Game game;
        game.heroProgress = {3, 3, 0};
        CharacterRecord& hero = game.hero;
        hero.name = SetTextField("勇者");
        hero.maxHp = hero.hp = 5000;
        hero.strength = hero.stamina = hero.speed = 300;
        hero.maxMp = hero.mp = 100;
        hero.Magic(1) = GetSpell(34);  // the magic sword
        CharacterRecord& r = game.rasetsu;
        r.name = SetTextField("羅刹");
        r.money = kMax;
        r.maxHp = r.hp = 1000;
        r.maxMp = kMax;
        r.strength = seed % 2 ? kMax : 1;  // the largest attack, or a long fight
        r.stamina = kMin;  // its defence
        r.speed = kMax;
        r.resist = kMin;
        const MagicRecord spells[] = {
            {SetTextField("眠"), 0, kEffectSleep, kMax, 0},        {SetTextField("癒"), kMin, kEffectHeal, kMin, 0},
            {SetTextField("削"), kMin, kEffectMpDamage, kMax, 0},  {SetTextField("剣"), 0, kEffectMagicSword, 0, 0},
            {SetTextField("鏡"), 0, kEffectReflect, 0, 0},        {SetTextField("極"), kMin, kEffectHpDamage, kMax, 0},
        };
        for (int slot = 1; slot <= 6; ++slot) r.Magic(slot) = spells[slot - 1];
        game.rasetsuMode = 1;
        Duel duel(game);
        DuelStep step;
        ASSERT_NO_THROW(duel.Prepare(9999); step = duel.Step());
        int steps = 0;
        for (; step.exit == DuelExit::None && steps < 20000; ++steps) {
            if (!step.heroCommands) {
                ASSERT_NO_THROW(step = duel.Step());
            } else if (game.combatants[0].sleepDepth != 0) {
                step = duel.Command(Phase::SleepOn);
            } else if (steps % 4 == 0 && game.combatants[0].mp >= 12) {
                step = duel.Cast(hero.Magic(1));
            } else {
                step = duel.Command(Phase::Attack);
            }
        }
        EXPECT_NE(step.exit, DuelExit::None) << "the fight ends";
        longest = std::max(longest, steps);
    }
    EXPECT_GT(longest, 20) << "some fights last long enough for the spells";
}

}  // namespace
}  // namespace ostrel
