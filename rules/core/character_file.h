// The saved form of a CharacterRecord: 40905 bytes, every member in order,
// no padding, little-endian, text as Shift-JIS blank-padded to its width.
// Used by the save file and by the character files players exchange.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/bytes.h"
#include "core/records.h"

namespace ostrel {

inline constexpr std::size_t kCharacterRecordBytes = 40905;

void WriteCharacterRecord(ByteWriter& out, const CharacterRecord& c);
// Reads one record at the reader's position. Returns false (and leaves `c`
// unspecified) when the input ends before the record does.
bool ReadCharacterRecord(ByteReader& in, CharacterRecord& c);

std::string EncodeCharacterRecord(const CharacterRecord& c);
// The whole input must be exactly one record; anything else is refused with
// a reason in `error`.
std::optional<CharacterRecord> DecodeCharacterRecord(std::string_view bytes, std::string* error = nullptr);

}  // namespace ostrel
