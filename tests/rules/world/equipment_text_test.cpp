/*
 * Checks the stat strings built from weapon and armour records: each nonzero value becomes a
 * labelled, signed part plus a blank, in a fixed order; zero values are left out.
 */
#include "world/equipment_text.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(StatText, PartsInOrderWithSigns) {
    WeaponRecord w;
    w.attack = 15;
    w.defence = -2;
    w.evasion = 3;
    EXPECT_EQ(WeaponStatText(w), "攻+15 防-2 回+3 ");
    w = {};
    w.hit = -28;
    w.attack = 94;
    EXPECT_EQ(WeaponStatText(w), "攻+94 命-28 ");
    EXPECT_EQ(WeaponStatText(WeaponRecord{}), "");
    ArmourRecord a;
    EXPECT_EQ(ArmourStatText(a), "");
    a.defence = 1000;
    a.evasion = -1000;
    // Stamina and price never show in the armour text.
    a.requiredStamina = 99;
    a.price = 5;
    EXPECT_EQ(ArmourStatText(a), "防+1000 回-1000 ");
}

}  // namespace
}  // namespace ostrel
