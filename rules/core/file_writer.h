// The one way the game writes a file: the new contents go to a temporary
// file beside the old one and replace it in one step, so a crash, a kill or
// a full disk in the middle leaves the old file whole. Every file the game
// writes (the save, the report, the afterword, exported characters) goes
// through here.
#pragma once

#include <string>
#include <string_view>

namespace ostrel {

// The run-time error number the player sees when a file cannot be written
// or read: "path/file access error".
inline constexpr int kErrFileAccess = 75;

// The outcome of a write: `ok`, or a reason the player's error box cannot
// show but a log or a test can.
struct FileWrite {
    bool ok = false;
    std::string error;
    explicit operator bool() const { return ok; }
};

// Replaces the file at `path` with exactly `bytes`. On failure the old file
// (if any) is left as it was and no temporary file is left behind.
[[nodiscard]] FileWrite WriteFileReplacing(const std::string& path, std::string_view bytes);

// The replacement is written under the name "<path>.XXXXXX" (six letters or
// digits) and renamed over `path`; a process killed between the two steps
// leaves that file behind. Removes such leftovers of `path`; returns how
// many it removed.
int RemoveStaleTemporaries(const std::string& path);

// Whether `name` is a leftover temporary of the file named `target` (both
// plain file names, no folder).
bool IsTemporaryOf(std::string_view name, std::string_view target);

}  // namespace ostrel
