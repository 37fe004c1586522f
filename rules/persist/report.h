// The text files the game writes beside the save: the report レポート.txt,
// rewritten after every save, and the afterword あとがき.txt, written when
// the player finishes the story. Both are Shift-JIS with CR LF line ends.
#pragma once

#include <string>
#include <string_view>

#include "core/file_writer.h"
#include "core/records.h"

namespace ostrel {

// The report's eleven lines joined by CR LF, with a CR LF after the last
// (UTF-8).
std::string ReportText(const CharacterRecord& hero, const Progress& p);
// The report file: the text in Shift-JIS and one more CR LF, so it ends
// with CR LF CR LF.
std::string ReportFileBytes(const CharacterRecord& hero, const Progress& p);
[[nodiscard]] FileWrite WriteReport(const std::string& folder, const CharacterRecord& hero, const Progress& p);

// The afterword file: `text` (UTF-8, lines ended by LF or CR LF) with CR LF
// line ends in Shift-JIS, and one more CR LF.
std::string AfterwordFileBytes(std::string_view text);
[[nodiscard]] FileWrite WriteAfterword(const std::string& folder, std::string_view text);

}  // namespace ostrel
