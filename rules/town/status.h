// The hero's four-line status text shown on the town pages.
#pragma once

#include <string>

#include "core/records.h"

namespace ostrel {

// Name; "ＨＰ： " hp "／" maxHp; "ＭＰ： " mp "／" maxMp; money "＄"; lines
// joined by character 13.
std::string StatusBlockText(const CharacterRecord& hero);

}  // namespace ostrel
