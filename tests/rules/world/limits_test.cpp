// Every number that grows with play, at its limit: the endless boss, the
// boss count, training, the endless sword and the shop's prices, the
// rivals of a strong hero, money after deals and rewards, the Rasetsu's
// five-fold HP, the hole and a spell that gives MP. Each either stays
// exact below its limit or stops at the largest value its type holds;
// none raises the overflow error. At the low end prices and payments do
// not stop: they raise it.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "battle/duel.h"
#include "battle/magic_book.h"
#include "core/random.h"
#include "persist/rasetsu.h"
#include "town/prices.h"
#include "town/services.h"
#include "world/equipment.h"
#include "world/opponents.h"
#include "world/shop.h"
#include "world/spells.h"
#include "world/stage.h"

namespace ostrel {
namespace {

constexpr Long kMax = std::numeric_limits<Long>::max();
constexpr Long kMin = std::numeric_limits<Long>::min();

Combatant Boss(Byte wins) {
    Game g;
    g.heroProgress.bossWins = wins;
    return MakeOpponent(g, 366);
}

CharacterRecord Hero(Long money) {
    CharacterRecord h;
    h.money = money;
    return h;
}

CharacterRecord TrainedTo(Long value) {
    CharacterRecord h;
    h.maxHp = h.maxMp = h.strength = h.stamina = h.speed = h.resist = value;
    return h;
}

// The rival's money for a hero whose fighting numbers are all `value`.
Long RivalMoney(Long value) {
    Game g;
    Combatant& h = g.combatants[0];
    h.attack = h.hitRate = h.defence = h.evasion = value;
    h.maxHp = h.maxMp = h.resist = h.speed = value;
    ScopedRandom random(3);
    return MakeOpponent(g, 1).money;
}

Long AfterDeal(Long money, const std::function<void(CharacterRecord&)>& deal) {
    CharacterRecord h = Hero(money);
    h.rightHand = WeaponCatalogue(h, 2);  // list price 30
    deal(h);
    return h.money;
}

Long RewardFrom(Long heroMoney, Long opponentMoney) {
    Game g;
    g.hero.money = heroMoney;
    g.combatants[1].money = opponentMoney;
    Duel duel(g);
    duel.BattlePhase = PhaseNumber(Phase::Reward);
    ScopedRandom random;
    random.Then(0.5f);  // the factor 1
    duel.Step();
    return g.hero.money;
}

TEST(Limits, EveryGrowingNumberStopsInsideItsType) {
    struct Case {
        const char* what;
        std::function<long long()> value;
        long long expected;
    } cases[] = {
        // The endless boss: 1.5^W times its base, to the largest Long.
        {"boss attack after 37 wins", [] { return Boss(37).attack; }, 1638123307},
        {"boss attack after 38 wins", [] { return Boss(38).attack; }, kMax},
        {"boss defence after 40 wins", [] { return Boss(40).defence; }, 1658599848},
        {"boss defence after 41 wins", [] { return Boss(41).defence; }, kMax},
        {"boss hit rate after 42 wins", [] { return Boss(42).hitRate; }, kMax},
        {"boss evasion after 42 wins", [] { return Boss(42).evasion; }, kMax},
        {"boss speed after 43 wins", [] { return Boss(43).speed; }, 1865924829},
        {"boss speed after 44 wins", [] { return Boss(44).speed; }, kMax},
        {"boss money after 255 wins", [] { return Boss(255).money; }, 25500000},
        {"boss HP after 255 wins", [] { return Boss(255).hp; }, 100000},
        {"the 255th boss victory", [] {
             Game g;
             g.heroProgress.bossWins = 255;
             Duel duel(g);
             duel.BattlePhase = PhaseNumber(Phase::BossDefeated);
             duel.Step();
             return g.heroProgress.bossWins;
         }, 255},
        // Training stops at 999999, where every cost fits.
        {"training HP at the limit costs", [] { return TrainingCost(TrainedTo(999999), kStatMaxHp); }, 999999},
        {"training MP at the limit costs", [] { return TrainingCost(TrainedTo(999999), kStatMaxMp); }, 25000125},
        {"training strength at the limit costs", [] { return TrainingCost(TrainedTo(999999), kStatStrength); }, 4999995},
        {"training resistance at the limit costs", [] { return TrainingCost(TrainedTo(999999), kStatResist); }, 25000125},
        {"training at the limit", [] {
             CharacterRecord h = TrainedTo(999999);
             h.money = kMax;
             return static_cast<int>(Train(h, kStatMaxMp).outcome);
         }, static_cast<int>(TrainingOutcome::AtLimit)},
        {"the dearest MP training that fits", [] { return TrainingCost(TrainedTo(85899339), kStatMaxMp); }, 2147483625},
        {"MP training past the range", [] { return TrainingCost(TrainedTo(85899340), kStatMaxMp); }, kMax},
        {"speed training past the range", [] { return TrainingCost(TrainedTo(kMax), kStatSpeed); }, kMax},
        // The endless sword grows with maximum HP.
        {"endless sword's price at 999999 HP", [] { return WeaponCatalogue(TrainedTo(999999), 90).price; }, 10000000},
        {"endless sword's attack at the largest HP", [] { return WeaponCatalogue(TrainedTo(kMax), 90).attack; },
         214748365},
        {"endless sword's weight at the largest HP", [] { return WeaponCatalogue(TrainedTo(kMax), 90).weight; },
         107374182},
        {"endless sword's price at the largest HP", [] { return WeaponCatalogue(TrainedTo(kMax), 90).price; }, kMax},
        {"its asking price in the last cell's shop", [] {
             ScopedRandom random;
             random.Then(0.0f).Then(0.9f).Then(0.5f);  // a weapon, the sixth of the cell, the factor 1
             const ShopOffer offer = RollShopItem(TrainedTo(kMax), Progress{6, 6, 0});
             return offer.itemId == 90 ? offer.price : -1;
         }, kMax},
        // The rivals are scaled to the hero's rating.
        {"a rival's money for a hero at the trained limits", [] { return RivalMoney(999999); }, 458759033},
        {"a rival's money for a giant", [] { return RivalMoney(kMax); }, kMax},
        // Money after deals and rewards.
        {"a sale above the money cap", [] { return AfterDeal(kMax, [](CharacterRecord& h) { Sell(h, kRightHandRow); }); },
         kMoneyCap},
        {"a sale just below the cap", [] {
             return AfterDeal(kMoneyCap - 10, [](CharacterRecord& h) { Sell(h, kRightHandRow); });
         }, kMoneyCap},
        {"a trade-in at the top of the range", [] {
             return AfterDeal(kMax - 5, [](CharacterRecord& h) { TradeIn(h, {kShopWeapon, 1, 5}, kRightHandRow); });
         }, kMoneyCap},
        {"a renaming paid with the last money", [] {
             return AfterDeal(30, [](CharacterRecord& h) { Rename(h, kRenameRightHand, 0, 30, "剣"); });
         }, 0},
        {"a night at the last cell with the last money", [] {
             CharacterRecord h = Hero(10000);
             StayAtInn(h, InnPrice({6, 6, 0}));
             return h.money;
         }, 0},
        {"a reward meeting the cap", [] { return RewardFrom(kMoneyCap - 9, 20); }, kMoneyCap},
        {"a reward at the cap", [] { return RewardFrom(kMoneyCap, 20); }, kMoneyCap},
        {"a reward of the largest boss money", [] { return RewardFrom(0, Boss(255).money); }, 25500000},
        // A Rasetsu fights with five times its maximum HP.
        {"the largest five-fold HP", [] { return MakeRasetsuOpponent(TrainedTo(429496729)).maxHp; }, 2147483645},
        {"a Rasetsu whose five-fold HP fits", [] { return StandsAsRasetsu(TrainedTo(429496729)) ? 1 : 0; }, 1},
        {"a Rasetsu whose five-fold HP does not", [] { return StandsAsRasetsu(TrainedTo(429496730)) ? 1 : 0; }, 0},
        // The hole takes everything, whatever it was.
        {"falling into the hole at the limits", [] {
             CharacterRecord h = TrainedTo(kMax);
             h.money = kMax;
             Progress p{6, 6, 255};
             ScopedRandom random(8);
             FallIntoHole(h, p);
             return h.money;
         }, 0},
        // The spell that gives MP and takes HP, cast again and again.
        {"MP given at the top", [] {
             CharacterRecord h = TrainedTo(1);
             h.Magic(1) = GetSpell(-1);
             h.mp = kMax - 100;
             UseHealingSpell(h, 1);
             return h.mp;
         }, kMax},
        {"HP taken at the bottom", [] {
             CharacterRecord h = TrainedTo(1);
             h.Magic(1) = GetSpell(-1);
             h.hp = kMin + 100;
             UseHealingSpell(h, 1);
             return h.hp;
         }, kMin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        long long value = 0;
        EXPECT_NO_THROW(value = c.value());
        EXPECT_EQ(value, c.expected);
    }
}

// The low end is no place to stop: a price or cost below the Long range, or
// money a payment would lift past its top (a negative price), is the
// overflow error, and the hero stays as it was.
TEST(Limits, APaymentThatLeavesTheRangeIsTheOverflowError) {
    struct Case {
        const char* what;
        std::function<void(CharacterRecord&)> setUp;
        std::function<void(CharacterRecord&)> deal;
    } cases[] = {
        {"MP training whose cost is below the range", [](CharacterRecord& h) { h.maxMp = -100000000; },
         [](CharacterRecord& h) { Train(h, kStatMaxMp); }},
        {"strength training whose cost is below the range", [](CharacterRecord& h) { h.strength = -500000000; },
         [](CharacterRecord& h) { Train(h, kStatStrength); }},
        {"HP training at a negative cost that lifts money past the top", [](CharacterRecord& h) {
             h.maxHp = -2000000000;
             h.money = 200000000;
         },
         [](CharacterRecord& h) { Train(h, kStatMaxHp); }},
        {"a purchase at the lowest price", [](CharacterRecord&) {},
         [](CharacterRecord& h) { Purchase(h, {kShopArmour, 1, kMin}, kArmourRow); }},
        {"a purchase at a negative price at the top", [](CharacterRecord& h) { h.money = kMax; },
         [](CharacterRecord& h) { Purchase(h, {kShopArmour, 1, -1}, kArmourRow); }},
        {"a renaming at the lowest price", [](CharacterRecord&) {},
         [](CharacterRecord& h) { Rename(h, kRenameRightHand, 0, kMin, "剣"); }},
        {"a renaming at a negative price at the top", [](CharacterRecord& h) { h.money = kMax; },
         [](CharacterRecord& h) { Rename(h, kRenameRightHand, 0, -1, "剣"); }},
        {"a trade-in that leaves the range below", [](CharacterRecord& h) { h.rightHand.price = kMin; },
         [](CharacterRecord& h) { TradeIn(h, {kShopWeapon, 1, kMax}, kRightHandRow); }},
        {"a sale that leaves the range below", [](CharacterRecord& h) {
             h.money = -1;
             h.rightHand.price = kMin;
         },
         [](CharacterRecord& h) { Sell(h, kRightHandRow); }},
        {"the endless sword for the lowest maximum HP", [](CharacterRecord& h) { h.maxHp = kMin; },
         [](CharacterRecord& h) { WeaponCatalogue(h, 90); }},
        {"its asking price", [](CharacterRecord& h) { h.maxHp = kMin; },
         [](CharacterRecord& h) {
             ScopedRandom random;
             random.Then(0.0f).Then(0.9f).Then(0.5f);  // a weapon, the sixth of the cell, the factor 1
             RollShopItem(h, Progress{6, 6, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharacterRecord h = TrainedTo(10);
        h.money = 0;
        h.rightHand = WeaponCatalogue(h, 2);
        c.setUp(h);
        const CharacterRecord before = h;
        ScopedRandom random(5);
        try {
            c.deal(h);
            ADD_FAILURE() << "no error";
        } catch (const GameError& e) {
            EXPECT_EQ(e.number(), kErrOverflow);
        }
        EXPECT_EQ(h, before);
    }
}

// A boss of the most victories stands, and a fight with it runs to its
// end without an error: the blows of the largest attack stop at the
// largest Long, and so do the HP they take.
TEST(Limits, TheEndlessBossCanBeFoughtForEver) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        ScopedRandom random(seed);
        Game g;
        g.heroProgress = {6, 6, 255};
        CharacterRecord& h = g.hero;
        h = TrainedTo(999999);
        h.hp = h.maxHp;
        h.mp = h.maxMp;
        h.name = SetTextField("勇者");
        h.Magic(1) = GetSpell(34);  // the magic sword, for the hero too
        Duel duel(g);
        duel.BossBattle = 1;
        DuelStep step;
        ASSERT_NO_THROW(duel.Prepare(366); step = duel.Step());
        int steps = 0;
        for (; step.exit == DuelExit::None && steps < 10000; ++steps) {
            if (step.heroCommands) {
                step = (steps % 3 == 0 && g.combatants[0].mp >= 12) ? duel.Cast(h.Magic(1))
                                                                       : duel.Command(Phase::Attack);
            } else {
                ASSERT_NO_THROW(step = duel.Step());
            }
        }
        EXPECT_NE(step.exit, DuelExit::None) << "the fight ends";
        EXPECT_GE(g.combatants[0].hp, kMin);
    }
}

}  // namespace
}  // namespace ostrel
