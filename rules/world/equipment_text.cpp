/*
 * Formats a weapon's or armour's nonzero numbers as labelled, signed pieces, each followed by a
 * blank.
 */
#include "world/equipment_text.h"

namespace ostrel {

namespace {
void AppendStat(std::string& out, const char* label, Long v) {
    // to_string writes the minus itself, so only positives get a plus; zero adds nothing, so an
    // all-zero record gives an empty string.
    if (v > 0) out += std::string(label) + "+" + std::to_string(v) + " ";
    else if (v < 0) out += std::string(label) + std::to_string(v) + " ";
}
}  // namespace

std::string WeaponStatText(const WeaponRecord& w) {
    std::string out;
    AppendStat(out, "攻", w.attack);
    AppendStat(out, "命", w.hit);
    AppendStat(out, "防", w.defence);
    AppendStat(out, "回", w.evasion);
    return out;
}

std::string ArmourStatText(const ArmourRecord& a) {
    std::string out;
    AppendStat(out, "防", a.defence);
    AppendStat(out, "回", a.evasion);
    return out;
}

}  // namespace ostrel
