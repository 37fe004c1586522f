// Weapon (and hand item) and armour catalogues, the random picks of goods by
// grid cell, and the roll of one shop offer.
#pragma once

#include "core/numbers.h"
#include "core/records.h"

namespace ostrel {

// The weapon or hand item `id` (1..26, 45, 50, 55, 70, 75..77, 79..87, 90,
// 101..118, 120); any other id gives the empty record. Id 90 grows with the
// hero: it is computed from hero.maxHp at each call.
WeaponRecord WeaponCatalogue(const CharacterRecord& hero, Long id);
// The armour `id` (1..26); any other id gives the empty record.
ArmourRecord ArmourCatalogue(Long id);

// A random item id for a cell key (10 east + north), or for the extra keys 0
// and 1 of new characters. A key without goods gives 0.
Long PickWeapon(Long key);
Long PickArmour(Long key);
Long PickMagic(Long key);

enum ShopCategory : Byte {
    kShopWeapon = 0,  // weapon or hand item
    kShopArmour = 1,
    kShopMagic = 2,
};

struct ShopOffer {
    Byte category = kShopWeapon;
    Long itemId = 0;
    Long price = 0;  // the asking price
    bool operator==(const ShopOffer&) const = default;
};

// One offer for the hero's cell: a category, an item of that category and an
// asking price between 1.6 and 2.4 times its list price.
ShopOffer RollShopItem(const CharacterRecord& hero, const Progress& p);

}  // namespace ostrel
