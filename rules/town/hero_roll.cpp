/*
 * Rolls a new hero by drawing statistics from Rnd in a fixed order. Starting weapons, armour and
 * at most one spell are given only when the drawn statistics can carry them.
 */
#include "town/hero_roll.h"

#include <cmath>

#include "core/random.h"
#include "world/equipment.h"
#include "world/spells.h"

namespace ostrel {

namespace {
// How many draws in a row fall below p before the first that does not.
Long RunBelow(double p) {
    Long n = 0;
    while (Rnd() < p) n = Add(n, 1);
    return n;
}
}  // namespace

void RollHero(Game& game) {
    CharacterRecord& h = game.hero;
    h.name = SetTextField("");
    {
        double r1 = Rnd(), r2 = Rnd(), r3 = Rnd(), r4 = Rnd();
        // 10000^(r1·r2·r3) lies in 1..10000 and 200·r4 adds under 200, so money starts between 1
        // and about 10200 before CLng rounds it.
        h.money = CLng(std::pow(10000.0, r1 * r2 * r3) + 200.0 * r4);
    }
    h.talkLine = SetLongText("「・・・」");
    {
        double r1 = Rnd(), r2 = Rnd();
        h.maxHp = CLng((std::pow(25.0, r1) + 15.0) + std::pow(25.0, r2));
    }
    h.hp = h.maxHp;
    h.maxMp = RunBelow(0.1);
    h.mp = h.maxMp;
    for (Long* stat : {&h.strength, &h.stamina}) {
        double r1 = Rnd(), r2 = Rnd();
        *stat = CLng((std::pow(10.0, r1) + 5.0) + std::pow(10.0, r2));
    }
    h.speed = CLng(std::pow(10.0, Rnd()) + 5.0);
    h.resist = RunBelow(2.0 / 3.0);

    Long k1 = PickWeapon(0);
    WeaponRecord first = WeaponCatalogue(h, k1);
    // The first weapon goes in the right hand only if strength covers its weight, and only then is
    // a second drawn; it goes in the left hand when strength covers both weights.
    if (h.strength < first.weight) {
        ClearWeapon(h.rightHand);
        ClearWeapon(h.leftHand);
    } else {
        h.rightHand = first;
        Long k2 = PickWeapon(1);
        WeaponRecord second = WeaponCatalogue(h, k2);
        if (h.strength >= Add(first.weight, second.weight)) h.leftHand = second;
        else ClearWeapon(h.leftHand);
    }

    ArmourRecord armour = ArmourCatalogue(PickArmour(0));
    if (h.stamina < armour.requiredStamina) ClearArmour(h.armour);
    else h.armour = armour;

    for (int slot = 1; slot <= 10; ++slot) ClearMagic(h.Magic(slot));
    Long m = PickMagic(0);
    // PickMagic draws before the chance is tried, so the sequence of draws does not depend on
    // whether the spell is given.
    if (RandomBelow(10) == 0) h.Magic(1) = GetSpell(m);
}

}  // namespace ostrel
