// The one-line summary of a weapon's or an armour's numbers that the
// character sheet and the shop show: "攻+15 防-2 回+3 ".
#pragma once

#include <string>

#include "core/records.h"

namespace ostrel {

// Attack, hit, defence and evasion, each that is not 0, with its sign and a
// blank after it.
std::string WeaponStatText(const WeaponRecord& w);
// Defence and evasion by the same rule.
std::string ArmourStatText(const ArmourRecord& a);

}  // namespace ostrel
