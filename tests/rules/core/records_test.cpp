/*
 * Checks that FirstFreeMagicSlot returns the lowest 1-based spell slot with an empty name (2 when
 * slots 1 and 3 are named), and -1 once all ten slots are named.
 */
#include "core/records.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(FirstFreeMagicSlot, FirstEmptyOrMinusOne) {
    CharacterRecord hero;
    EXPECT_EQ(FirstFreeMagicSlot(hero), 1);
    hero.Magic(1).name = SetTextField("デルタの矢");
    hero.Magic(3).name = SetTextField("ガンマの嵐");
    EXPECT_EQ(FirstFreeMagicSlot(hero), 2);
    for (int s = 1; s <= 10; ++s) hero.Magic(s).name = SetTextField("x");
    EXPECT_EQ(FirstFreeMagicSlot(hero), -1);
}

}  // namespace
}  // namespace ostrel
