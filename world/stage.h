// The world grid's place texts.
#pragma once

#include <string>

#include "core/records.h"

namespace ostrel {

// The one-line place text of the hero's cell (key 10·east + north); empty
// for a key that is no cell.
std::string StageTitle(const Progress& p);

}  // namespace ostrel
