// The files the game keeps in its program folder.
#pragma once

#include <string>
#include <string_view>

#include "core/numbers.h"

namespace ostrel {

inline constexpr const char* kSaveFileName = "save.dat";
inline constexpr const char* kExportFileName = "rak.dat";
inline constexpr const char* kReportFileName = "レポート.txt";
inline constexpr const char* kAfterwordFileName = "あとがき.txt";

// The folder of received characters, each in a numbered file: "dat/95.dat".
// The game reads and writes the files in it but never creates the folder.
inline constexpr const char* kSlotFolderName = "dat";
inline constexpr Integer kFirstSlot = 1;
inline constexpr Integer kLastSlot = 999;

// The path of the file `name` in `folder`.
std::string ProgramFilePath(const std::string& folder, std::string_view name);

// Whether n is a slot number, 1..999.
constexpr bool IsSlotNumber(long long n) { return n >= kFirstSlot && n <= kLastSlot; }
// "95.dat": the number in decimal without leading zeros.
std::string SlotFileName(Integer slot);
// The slot a file of the dat folder is named for, or 0: "95.dat" -> 95;
// "095.dat", "0.dat", "1000.dat", "95.dat.bak" -> 0. The ending ".dat" is
// taken in any letter case, as a file system that ignores case would.
Integer SlotOfFileName(std::string_view name);
// The file of slot n under the program folder.
std::string SlotFilePath(const std::string& folder, Integer slot);

// Removes what a write killed half-way left in `folder` and in the folders
// in it (RemoveWriterLeftovers: the writer's own temporary files, nothing
// else); run at start-up.
void RemoveStaleWrites(const std::string& folder);

}  // namespace ostrel
