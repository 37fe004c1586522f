// The two saves the writer alternates between. They differ all through the
// file (the portrait fills most of it), so a file that mixes them is neither.
#pragma once

#include "core/records.h"
#include "tests/support/sample_hero.h"

namespace ostrel::testing {

struct SavePair {
    CharacterRecord heroes[2] = {SampleHero(0), SampleHero(1)};
    Progress places[2] = {{1, 1, 0}, {6, 6, 1}};
};

}  // namespace ostrel::testing
