// The game's records as JSON, by their one description (core/record_io.h):
// the records' own field names in their saved order.
#pragma once

#include <QJsonObject>
#include <string>

#include "core/records.h"
#include "pages/form/form.h"

namespace ostrel {

QJsonObject ToJson(const WeaponRecord& w);
QJsonObject ToJson(const ArmourRecord& a);
QJsonObject ToJson(const MagicRecord& m);
QJsonObject ToJson(const CharacterRecord& c);
QJsonObject ToJson(const Combatant& c);
QJsonObject ToJson(const Progress& p);
// The game's state as the player's `state` command shows it: the hero, the
// hero's progress and the two fighters.
QJsonObject StateJson(const Game& g);
// "WIDTHxHEIGHT:CHECKSUM" (CRC-32 of the colours), or "" for no picture.
std::string PictureSummary(const Picture& p);
std::string PortraitChecksum(const Portrait& p);

}  // namespace ostrel
