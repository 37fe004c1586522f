/*
 * Tests the shop rules on a CharacterRecord. CheckOffer decides whether an offer may be bought,
 * and CanHold decides whether the two hands' weights stay within strength. Purchase, TradeIn and
 * Sell move money and records between the hero and the catalogues. Each test builds a hero field
 * by field, runs one rule and compares money, rows or spell slots with expected values; table
 * cases print their label on failure. Refusals that throw are read through ErrorOf, and several
 * tests compare the whole hero before and after to show that a refused deal changes nothing.
 */
#include "world/shop.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/records.h"
#include "world/spells.h"

namespace ostrel {
namespace {

// The largest Long, used to push the sum of two hand weights past the Long range.
constexpr Long kMaxLong = std::numeric_limits<Long>::max();

// Builds a weapon with only name, weight and price set and every other field left at its default.
// The name goes through SetTextField like a stored record, so TrimText gives it back.
WeaponRecord Weapon(const std::string& name, Long weight, Long price) {
    WeaponRecord w;
    w.name = SetTextField(name);
    w.weight = weight;
    w.price = price;
    return w;
}

// Builds armour with only name and price set, the name stored the same way as in Weapon.
ArmourRecord Armour(const std::string& name, Long price) {
    ArmourRecord a;
    a.name = SetTextField(name);
    a.price = price;
    return a;
}

// Fills spell slots 1 to count with spell 1. Slots are numbered from 1, so a count of 0 leaves
// every slot empty and 10 fills all of them.
void KnowSpells(CharacterRecord& hero, int count) {
    for (int slot = 1; slot <= count; ++slot) hero.Magic(slot) = GetSpell(1);
}

// Returns 0 when the action finishes and the GameError's number when it throws one. Any other
// exception is not caught and fails the test.
int ErrorOf(auto&& action) {
    try {
        action();
    } catch (const GameError& e) {
        return e.number();
    }
    return 0;
}

// Armour 4 ("皮鎧") needs stamina 15; spell 1 is "デルタの矢".
TEST(ShopChecks, MoneyFirstThenStaminaThenAFreeSlot) {
    // The cases fix the order of CheckOffer's refusals: money is checked first, then stamina for
    // armour or a free slot for magic. With money 149 for a price of 150 and stamina 14 against
    // 15, the answer is Money, not Stamina.
    struct Case {
        const char* what;
        ShopOffer offer;
        Long money, stamina;
        int spellsKnown;
        Refusal expected;
    } cases[] = {
        {"exact money buys", {kShopWeapon, 1, 24}, 24, 0, 0, Refusal::None},
        {"one less is refused", {kShopWeapon, 1, 24}, 23, 0, 0, Refusal::Money},
        {"free offer, no money", {kShopWeapon, 1, 0}, 0, 0, 0, Refusal::None},
        {"stamina exactly as required", {kShopArmour, 4, 150}, 150, 15, 0, Refusal::None},
        {"stamina one short", {kShopArmour, 4, 150}, 150, 14, 0, Refusal::Stamina},
        {"money is asked before stamina", {kShopArmour, 4, 150}, 149, 14, 0, Refusal::Money},
        {"a weapon needs no stamina", {kShopWeapon, 87, 10}, 10, 0, 0, Refusal::None},
        {"nine spells known", {kShopMagic, 1, 200}, 200, 0, 9, Refusal::None},
        {"ten spells known", {kShopMagic, 1, 200}, 200, 0, 10, Refusal::MagicSlots},
        {"money is asked before the slots", {kShopMagic, 1, 200}, 199, 0, 10, Refusal::Money},
        {"ten spells do not stop armour", {kShopArmour, 4, 150}, 150, 15, 10, Refusal::None},
    };
    // A fresh hero for each case, so no money, stamina or spell carries over from the case before.
    for (const Case& c : cases) {
        CharacterRecord hero;
        hero.money = c.money;
        hero.stamina = c.stamina;
        KnowSpells(hero, c.spellsKnown);
        EXPECT_EQ(CheckOffer(hero, c.offer), c.expected) << c.what;
    }
}

// CanHold adds the weight in the other hand to the new weight and allows it while the sum is at
// most strength. Into the right hand with 10 in the left and 20 new: 30 passes at strength 30 and
// fails at 29. The item being replaced is not counted: 5 + 10 = 15 passes despite 100 in that
// hand. Negative weights lower the sum: -100 + 120 = 20.
TEST(ShopChecks, BothHandsTogetherWithinStrength) {
    struct Case {
        const char* what;
        Long strength;
        int hand;
        Long rightWeight, leftWeight, newWeight;
        bool allowed;
    } cases[] = {
        {"strength equal to both weights", 30, kRightHandRow, 0, 10, 20, true},
        {"one short", 29, kRightHandRow, 0, 10, 20, false},
        {"into the left hand", 30, kLeftHandRow, 10, 0, 20, true},
        {"the left hand, one short", 29, kLeftHandRow, 10, 0, 20, false},
        {"what leaves the hand is not counted", 15, kRightHandRow, 100, 5, 10, true},
        {"a negative weight in the other hand carries more", 20, kRightHandRow, 0, -100, 120, true},
        {"and no more than that", 19, kRightHandRow, 0, -100, 120, false},
        {"a negative weight bought", 25, kLeftHandRow, 40, 0, -15, true},
        {"no strength, weightless item", 0, kLeftHandRow, 0, 0, 0, true},
        {"negative strength", -1, kLeftHandRow, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        CharacterRecord hero;
        hero.strength = c.strength;
        hero.rightHand = Weapon("右", c.rightWeight, 0);
        hero.leftHand = Weapon("左", c.leftWeight, 0);
        EXPECT_EQ(CanHold(hero, c.hand, Weapon("新", c.newWeight, 0)), c.allowed) << c.what;
    }
}

// kMaxLong + 1 cannot be held in a Long; the expected answer is too heavy rather than a wrapped,
// negative sum. Adding 0 stays in range and passes. kArmourRow is not a hand, so CanHold throws
// kErrSubscript.
TEST(ShopChecks, AWeightSumBeyondTheLongRangeIsTooHeavy) {
    CharacterRecord hero;
    hero.strength = kMaxLong;
    hero.leftHand = Weapon("重", kMaxLong, 0);
    EXPECT_FALSE(CanHold(hero, kRightHandRow, Weapon("新", 1, 0)));
    EXPECT_TRUE(CanHold(hero, kRightHandRow, Weapon("新", 0, 0)));
    EXPECT_EQ(ErrorOf([&] { CanHold(hero, kArmourRow, Weapon("新", 1, 0)); }), kErrSubscript);
}

// Purchase takes the offer's price from the money (1000 - 631 = 369) but stores the catalogue
// record. The hand therefore keeps the list price of 300, which is what a later Sell refunds. The
// left hand is left untouched.
TEST(ShopDeals, APurchaseStoresTheCatalogueRecordAtItsListPrice) {
    CharacterRecord hero;
    hero.money = 1000;
    hero.leftHand = Weapon("木刀", 10, 30);
    // "刀" lists at 300; bought for 631.
    Purchase(hero, {kShopWeapon, 10, 631}, kRightHandRow);
    EXPECT_EQ(hero.money, 369);
    EXPECT_EQ(hero.rightHand, WeaponCatalogue(hero, 10));
    EXPECT_EQ(hero.rightHand.price, 300);
    EXPECT_EQ(TrimText(hero.leftHand.name), "木刀");

    // Armour 2 ("ジーンズ") onto the body; the money is spent to the last.
    hero.money = 1408;
    // Exact money is accepted and leaves 0.
    Purchase(hero, {kShopArmour, 2, 1408}, kArmourRow);
    EXPECT_EQ(hero.money, 0);
    EXPECT_EQ(hero.armour, ArmourCatalogue(2));
}

// Spells ignore the row, so -1 is passed. Slots 1 and 3 are taken, so the first free slot is 2,
// and buying the same spell again fills slot 4.
TEST(ShopDeals, ASpellGoesIntoTheFirstFreeSlot) {
    CharacterRecord hero;
    hero.money = 500;
    hero.Magic(1) = GetSpell(1);
    hero.Magic(3) = GetSpell(2);
    Purchase(hero, {kShopMagic, 25, 200}, -1);
    EXPECT_EQ(hero.Magic(2), GetSpell(25));
    EXPECT_EQ(hero.money, 300);
    Purchase(hero, {kShopMagic, 25, 200}, -1);  // the same spell again, next free slot
    EXPECT_EQ(hero.Magic(4), GetSpell(25));
    EXPECT_EQ(hero.money, 100);

    // Ten known: refused before anything changes.
    KnowSpells(hero, 10);
    const CharacterRecord before = hero;
    // With all ten slots full the purchase throws, and the hero is unchanged, so no money was
    // taken before the refusal.
    EXPECT_EQ(ErrorOf([&] { Purchase(hero, {kShopMagic, 25, 50}, -1); }), kErrSubscript);
    EXPECT_EQ(hero, before);
}

// TradeIn sets money to money - offer price + the old item's list price in one step, capped at
// 999999999. For example, 100 - 60 + 10 = 50. At the cap, 999999923 - 24 + 100 = 999999999
// exactly, and 999999922 gives 999999998.
TEST(ShopDeals, ATradeInPaysAndRefundsInOneStep) {
    struct Case {
        const char* what;
        int row;
        ShopOffer offer;
        Long money, oldListPrice, expected;
    } cases[] = {
        {"a dearer item", kRightHandRow, {kShopWeapon, 2, 60}, 100, 10, 50},
        {"the net is a gain", kLeftHandRow, {kShopWeapon, 1, 24}, 24, 3000, 3000},
        {"armour", kArmourRow, {kShopArmour, 1, 20}, 20, 880, 880},
        {"capped", kRightHandRow, {kShopWeapon, 1, 24}, 999999990, 100, 999999999},
        {"exactly at the cap", kRightHandRow, {kShopWeapon, 1, 24}, 999999923, 100, 999999999},
        {"one below the cap", kRightHandRow, {kShopWeapon, 1, 24}, 999999922, 100, 999999998},
    };
    for (const Case& c : cases) {
        CharacterRecord hero;
        hero.money = c.money;
        // All three rows carry the same old list price, so whichever row is traded refunds
        // oldListPrice.
        hero.rightHand = Weapon("古い剣", 5, c.oldListPrice);
        hero.leftHand = Weapon("古い盾", 5, c.oldListPrice);
        hero.armour = Armour("古い服", c.oldListPrice);
        TradeIn(hero, c.offer, c.row);
        EXPECT_EQ(hero.money, c.expected) << c.what;
        if (c.row == kArmourRow) {
            EXPECT_EQ(hero.armour, ArmourCatalogue(c.offer.itemId)) << c.what;
        } else {
            EXPECT_EQ(c.row == kRightHandRow ? hero.rightHand : hero.leftHand, WeaponCatalogue(hero, c.offer.itemId))
                << c.what;
            // The other hand keeps its item.
            EXPECT_EQ(TrimText((c.row == kRightHandRow ? hero.leftHand : hero.rightHand).name),
                      c.row == kRightHandRow ? "古い盾" : "古い剣")
                << c.what;
        }
    }
}

// Each mismatched pair must throw kErrSubscript and leave the hero as it was; a spell offer is
// refused for any row.
TEST(ShopDeals, ATradeInReplacesOnlyItsOwnRow) {
    CharacterRecord hero;
    hero.money = 100;
    hero.rightHand = Weapon("古い剣", 5, 10);
    hero.armour = Armour("古い服", 30);
    // Armour is refunded for the body, a weapon for a hand, never crosswise.
    for (auto [offer, row] : {std::pair{ShopOffer{kShopArmour, 1, 20}, kRightHandRow},
                              std::pair{ShopOffer{kShopWeapon, 1, 20}, kArmourRow},
                              std::pair{ShopOffer{kShopMagic, 1, 20}, kArmourRow}}) {
        // A snapshot is taken for each pair, so one pair's failure cannot hide behind another's.
        const CharacterRecord before = hero;
        EXPECT_EQ(ErrorOf([&] { TradeIn(hero, offer, row); }), kErrSubscript) << row;
        EXPECT_EQ(hero, before);
    }
}

// Sell adds the row's list price and caps the result at 999999999, so 999999000 + 1000 becomes the
// cap. Money already above the cap comes down to it (1500000000 + 10). The row is emptied with
// list price 0, and the other two rows keep their items.
TEST(ShopDeals, SellingReturnsTheListPriceCappedAndEmptiesTheRow) {
    struct Case {
        const char* what;
        int row;
        Long money, listPrice, expected;
    } cases[] = {
        {"right hand", kRightHandRow, 0, 30, 30},
        {"left hand", kLeftHandRow, 5, 15, 20},
        {"armour", kArmourRow, 100, 880, 980},
        {"past the cap", kRightHandRow, 999999000, 1000, 999999999},
        {"exactly to the cap", kLeftHandRow, 999998999, 1000, 999999999},
        {"one below the cap", kArmourRow, 999998998, 1000, 999999998},
        {"money above the cap comes down to it", kRightHandRow, 1500000000, 10, 999999999},
    };
    for (const Case& c : cases) {
        CharacterRecord hero;
        hero.money = c.money;
        hero.rightHand = Weapon("剣", 5, c.listPrice);
        hero.leftHand = Weapon("盾", 5, c.listPrice);
        hero.armour = Armour("服", c.listPrice);
        Sell(hero, c.row);
        EXPECT_EQ(hero.money, c.expected) << c.what;
        EXPECT_TRUE(RowEmpty(hero, c.row)) << c.what;
        EXPECT_EQ(RowListPrice(hero, c.row), 0) << c.what;
        // Rows 0 to 2 are the three rows that RowEmpty accepts.
        for (int other = 0; other < 3; ++other) {
            if (other == c.row) continue;
            EXPECT_FALSE(RowEmpty(hero, other)) << c.what;
        }
    }
}

// 1000 - 700 paid + 300 list price refunded = 600.
TEST(ShopDeals, BoughtDearSoldCheap) {
    CharacterRecord hero;
    hero.money = 1000;
    Purchase(hero, {kShopWeapon, 10, 700}, kLeftHandRow);  // "刀", list price 300
    Sell(hero, kLeftHandRow);
    EXPECT_EQ(hero.money, 600);
}

// RowEmpty goes by the name alone. Catalogue weapon 118 has no name, so its row counts as empty
// even though RowListPrice still reports its 4500. Row numbers outside 0 to 2 throw kErrSubscript.
TEST(ShopRows, EmptyByNameAndTheirListPrices) {
    CharacterRecord hero;
    for (int row = 0; row < 3; ++row) EXPECT_TRUE(RowEmpty(hero, row));
    hero.rightHand = Weapon("剣", 5, 100);
    hero.leftHand = WeaponCatalogue(hero, 118);  // a real shield without a name
    hero.armour = Armour("服", 70);
    EXPECT_FALSE(RowEmpty(hero, kRightHandRow));
    EXPECT_TRUE(RowEmpty(hero, kLeftHandRow));
    EXPECT_FALSE(RowEmpty(hero, kArmourRow));
    EXPECT_EQ(RowListPrice(hero, kRightHandRow), 100);
    EXPECT_EQ(RowListPrice(hero, kLeftHandRow), 4500);
    EXPECT_EQ(RowListPrice(hero, kArmourRow), 70);
    EXPECT_EQ(ErrorOf([&] { RowEmpty(hero, 3); }), kErrSubscript);
    EXPECT_EQ(ErrorOf([&] { RowListPrice(hero, -1); }), kErrSubscript);
}

// WeaponCatalogue takes the hero, so maxHp is set once and both sides of the comparison read the
// same hero. An offer whose category does not match gives a default-constructed record.
TEST(ShopRows, AnOfferStandsForItsCatalogueRecord) {
    CharacterRecord hero;
    hero.maxHp = 1000;
    EXPECT_EQ(OfferWeapon(hero, {kShopWeapon, 90, 1}), WeaponCatalogue(hero, 90));
    EXPECT_EQ(OfferArmour({kShopArmour, 26, 1}), ArmourCatalogue(26));
    EXPECT_EQ(OfferSpell({kShopMagic, -1, 1}), GetSpell(-1));
    // An offer of another category stands for no record of this one.
    EXPECT_EQ(OfferWeapon(hero, {kShopArmour, 1, 1}), WeaponRecord{});
    EXPECT_EQ(OfferArmour({kShopMagic, 1, 1}), ArmourRecord{});
    EXPECT_EQ(OfferSpell({kShopWeapon, 1, 1}), MagicRecord{});
}

}  // namespace
}  // namespace ostrel
