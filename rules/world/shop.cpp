#include "world/shop.h"

#include <algorithm>

#include "core/records.h"
#include "world/spells.h"

namespace ostrel {

namespace {

WeaponRecord& Hand(CharacterRecord& hero, int row) {
    if (row == kRightHandRow) return hero.rightHand;
    if (row == kLeftHandRow) return hero.leftHand;
    throw GameError(kErrSubscript);
}

const WeaponRecord& Hand(const CharacterRecord& hero, int row) {
    return Hand(const_cast<CharacterRecord&>(hero), row);
}

void CheckRow(int row) {
    if (row < kRightHandRow || row > kArmourRow) throw GameError(kErrSubscript);
}

// Puts the offered item into its row, with the money the hero has after
// the deal; `money` is computed by the caller before anything changes.
void Place(CharacterRecord& hero, const ShopOffer& offer, int row, Long money) {
    switch (offer.category) {
        case kShopWeapon: {
            WeaponRecord item = OfferWeapon(hero, offer);
            Hand(hero, row) = item;
            break;
        }
        case kShopArmour:
            hero.armour = OfferArmour(offer);
            break;
        case kShopMagic:
            // A hero with no free slot raises a subscript error here, before
            // any money changes hands.
            hero.Magic(FirstFreeMagicSlot(hero)) = OfferSpell(offer);
            break;
        default:
            throw GameError(kErrSubscript);
    }
    hero.money = money;
}

// Money after a sale or trade-in, worked out wide: held to kMoneyCap; below
// the Long range the overflow error.
Long Capped(long long money) { return Narrow<Long>(std::min<long long>(money, kMoneyCap)); }

}  // namespace

Refusal CheckOffer(const CharacterRecord& hero, const ShopOffer& offer) {
    if (hero.money < offer.price) return Refusal::Money;
    if (offer.category == kShopArmour && hero.stamina < OfferArmour(offer).requiredStamina) return Refusal::Stamina;
    if (offer.category == kShopMagic && FirstFreeMagicSlot(hero) == -1) return Refusal::MagicSlots;
    return Refusal::None;
}

WeaponRecord OfferWeapon(const CharacterRecord& hero, const ShopOffer& offer) {
    return offer.category == kShopWeapon ? WeaponCatalogue(hero, offer.itemId) : WeaponRecord{};
}

ArmourRecord OfferArmour(const ShopOffer& offer) {
    return offer.category == kShopArmour ? ArmourCatalogue(offer.itemId) : ArmourRecord{};
}

MagicRecord OfferSpell(const ShopOffer& offer) {
    return offer.category == kShopMagic ? GetSpell(offer.itemId) : MagicRecord{};
}

bool CanHold(const CharacterRecord& hero, int hand, const WeaponRecord& item) {
    const WeaponRecord& other = Hand(hero, hand == kRightHandRow ? kLeftHandRow : kRightHandRow);
    Hand(hero, hand);  // a row that is no hand is a subscript error
    return hero.strength >= static_cast<long long>(other.weight) + item.weight;
}

bool RowEmpty(const CharacterRecord& hero, int row) {
    CheckRow(row);
    return TrimText(row == kArmourRow ? hero.armour.name : Hand(hero, row).name).empty();
}

Long RowListPrice(const CharacterRecord& hero, int row) {
    CheckRow(row);
    return row == kArmourRow ? hero.armour.price : Hand(hero, row).price;
}

void Purchase(CharacterRecord& hero, const ShopOffer& offer, int row) {
    Place(hero, offer, row, Sub(hero.money, offer.price));
}

void TradeIn(CharacterRecord& hero, const ShopOffer& offer, int row) {
    // The refund is for the item the new one replaces: a weapon's hand, or
    // the body for armour. A spell replaces nothing.
    const bool fits = (offer.category == kShopWeapon && (row == kRightHandRow || row == kLeftHandRow)) ||
                      (offer.category == kShopArmour && row == kArmourRow);
    if (!fits) throw GameError(kErrSubscript);
    const Long money = Capped(static_cast<long long>(hero.money) - offer.price + RowListPrice(hero, row));
    Place(hero, offer, row, money);
}

void Sell(CharacterRecord& hero, int row) {
    const Long money = Capped(static_cast<long long>(hero.money) + RowListPrice(hero, row));
    if (row == kArmourRow) ClearArmour(hero.armour);
    else ClearWeapon(Hand(hero, row));
    hero.money = money;
}

}  // namespace ostrel
