// The shop's rules: what the hero needs to buy an offer, the weight two
// hands may carry, and what buying, trading in and selling do to the hero.
//
// Every operation changes the hero only after all of its arithmetic has
// succeeded. Money after a sale or trade-in is worked out wide and stops at
// kMoneyCap; money that would leave the Long range (a price below it, a
// negative one paid from the top of it) is the overflow error, and the hero
// stays as it was.
#pragma once

#include "core/numbers.h"
#include "core/records.h"
#include "world/equipment.h"

namespace ostrel {

// The hero's equipment rows, in the order the shop shows them.
enum EquipRow : int {
    kRightHandRow = 0,
    kLeftHandRow = 1,
    kArmourRow = 2,
};

// Why an offer is refused when the hero asks for it.
enum class Refusal {
    None,
    Money,       // less money than the asking price
    Stamina,     // armour that needs more stamina than the hero has
    MagicSlots,  // a spell, and all ten magic slots are taken
};

// The checks made when the hero picks an offer, in this order: money (every
// category), the armour's required stamina, a free magic slot.
Refusal CheckOffer(const CharacterRecord& hero, const ShopOffer& offer);

// The catalogue records an offer stands for (an offer of another category
// gives the empty record).
WeaponRecord OfferWeapon(const CharacterRecord& hero, const ShopOffer& offer);
ArmourRecord OfferArmour(const ShopOffer& offer);
MagicRecord OfferSpell(const ShopOffer& offer);

// Whether `hand` (kRightHandRow or kLeftHandRow) may take `item`: the item's
// weight and the other hand's together must not exceed the hero's strength.
// What the hand holds now is not counted: it leaves the hand.
bool CanHold(const CharacterRecord& hero, int hand, const WeaponRecord& item);

// Whether an equipment row holds nothing (its name is empty).
bool RowEmpty(const CharacterRecord& hero, int row);
// The list price stored with the item in a row.
Long RowListPrice(const CharacterRecord& hero, int row);

// Buys `offer`, paying its asking price. A weapon goes into `row` (a hand),
// armour onto the body; both replace what the row held without paying for
// it. A spell goes into the first free magic slot (`row` is not used).
void Purchase(CharacterRecord& hero, const ShopOffer& offer, int row);

// Buys a weapon into a hand, or armour onto the body, and sells what the row
// held in the same step: money - asking price + the old item's list price,
// capped at kMoneyCap.
void TradeIn(CharacterRecord& hero, const ShopOffer& offer, int row);

// Sells the item in `row` at its list price (money capped at kMoneyCap) and
// empties the row.
void Sell(CharacterRecord& hero, int row);

}  // namespace ostrel
