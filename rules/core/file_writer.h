// The one way the game writes a file: the new contents go to a temporary
// file beside the old one and replace it in one step, so a crash, a kill or
// a full disk in the middle leaves the old file whole. Every file the game
// writes (the save, the report, the afterword, exported characters,
// screenshots) goes through here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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

// Replaces the file at `path` with exactly `bytes`.
//
// Only a plain file is replaced, or made where nothing is: a name held by a
// folder, a pipe, a socket or a device is refused before a byte is written.
// A symbolic link that leads to a plain file is followed (a player may keep
// the file in another folder): the file it leads to is replaced, and the
// link stays a link. A link that leads anywhere else, or nowhere, is refused.
//
// The bytes go to a temporary file beside the file replaced (see
// IsWriterTemporary), are synced to disk and renamed over it; the folder is
// synced after. On failure the old file (if any) is left as it was and no
// temporary file is left behind. A replaced file keeps its permissions; one
// that this process may not write (made read-only) is not replaced.
[[nodiscard]] FileWrite WriteFileReplacing(const std::string& path, std::string_view bytes);

// The outcome of WriteNewFile: `ok` with the index of the name taken; or
// every name was taken (`allTaken`); or the reason it failed.
struct NewFileWrite {
    bool ok = false;
    std::size_t taken = 0;
    bool allTaken = false;
    std::string error;
    explicit operator bool() const { return ok; }
};

// Writes `bytes` as a new file in `folder` under the first of `names` that
// nothing holds, and never replaces anything, whatever holds a name (a
// file, a folder, a link, a name made there while the bytes were written).
// The bytes go to a temporary file of the writer (named for the first
// name), are synced and then given the name in one step: a rename that
// refuses to replace, or a second link where the file system has no such
// rename. On failure nothing is left behind.
[[nodiscard]] NewFileWrite WriteNewFile(const std::string& folder, std::string_view bytes,
                                        const std::vector<std::string>& names);

// Whether `name` is a temporary file of the writer: a hidden name, "." and
// the name of the file being replaced, then ".ostrel-write-" and six letters
// or digits (".save.dat.ostrel-write-a1B2c3"). No other file is ever one.
bool IsWriterTemporary(std::string_view name);

// Removes what a process killed in the middle of a write left behind: the
// writer's temporary files in `folder` (plain files only, never a link or a
// folder) and, for each link in `folder` that leads to a plain file
// elsewhere, the writer's temporaries of that file beside it. Nothing else is
// touched. Returns how many files it removed.
int RemoveWriterLeftovers(const std::string& folder);

// A write past the process's file-size limit (RLIMIT_FSIZE) raises SIGXFSZ,
// which ends the process unless it is ignored; ignored, the write fails like
// one on a full disk. Ignores it unless the process handles it itself. The
// game's programs call this as they start; the writer calls it too, for any
// other program it runs in.
void IgnoreFileSizeSignal();

}  // namespace ostrel
