// The game's records as JSON, with the records' own field names.
#pragma once

#include <string>

#include "core/records.h"
#include "ui/form.h"

namespace ostrel {

std::string ToJson(const TextField& f);
std::string ToJson(const LongTextField& f);
std::string ToJson(const WeaponRecord& w);
std::string ToJson(const ArmourRecord& a);
std::string ToJson(const MagicRecord& m);
std::string ToJson(const CharacterRecord& c);
std::string ToJson(const Combatant& c);
std::string ToJson(const Progress& p);
// "WIDTHxHEIGHT:CHECKSUM" (CRC-32 of the colours), or "" for no picture.
std::string PictureSummary(const Picture& p);
std::string PortraitChecksum(const Portrait& p);

}  // namespace ostrel
