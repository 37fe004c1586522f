// Made-up names: the suggested name of a new hero, the random rivals of free
// fights and the shopkeepers. Three fixed lists of fifty names, addressed by
// index ranges 0..49 (list A), 100..149 (list C) and 200..249 (list B).
#pragma once

#include <string>

#include "core/numbers.h"
#include "core/records.h"

namespace ostrel {

// The name at `index`, or the empty string for an index the list does not
// hold (list A holds 0..49, list C 100..149, list B 200..249).
std::string NameListA(Integer index);
std::string NameListB(Integer index);
std::string NameListC(Integer index);

// A name from all three lists, each of the 150 equally likely.
std::string AnyName();
// A name from any list that differs exactly from the hero's stored name.
std::string RivalName(const CharacterRecord& hero);
// A name from lists A and B, or from lists C and B (100 names each).
std::string NameFromAB();
std::string NameFromCB();

}  // namespace ostrel
