// Rolling a new hero: random statistics, money and starting equipment.
#pragma once

#include "core/records.h"

namespace ostrel {

// Fills game.hero with a new random character; every draw in a fixed order,
// so one seed always rolls the same hero. The portrait is left as it is.
void RollHero(Game& game);

}  // namespace ostrel
