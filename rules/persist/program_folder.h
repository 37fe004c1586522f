// The files the game keeps in its program folder.
#pragma once

#include <string>
#include <string_view>

namespace ostrel {

inline constexpr const char* kSaveFileName = "save.dat";
inline constexpr const char* kExportFileName = "rak.dat";
inline constexpr const char* kReportFileName = "レポート.txt";
inline constexpr const char* kAfterwordFileName = "あとがき.txt";

// The path of the file `name` in `folder`.
std::string ProgramFilePath(const std::string& folder, std::string_view name);

// Removes what a write killed half-way left beside the files the game
// writes in `folder`; run at start-up.
void RemoveStaleWrites(const std::string& folder);

}  // namespace ostrel
