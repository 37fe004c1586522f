/*
 * Builds the hero's status block by joining the trimmed name, HP, MP and money lines with kCRs.
 */
#include "town/status.h"

#include "core/records.h"
#include "core/text.h"

namespace ostrel {

std::string StatusBlockText(const CharacterRecord& h) {
    return TrimText(h.name) + kCRs + "ＨＰ： " + std::to_string(h.hp) + "／" + std::to_string(h.maxHp) + kCRs +
           "ＭＰ： " + std::to_string(h.mp) + "／" + std::to_string(h.maxMp) + kCRs + std::to_string(h.money) + "＄";
}

}  // namespace ostrel
