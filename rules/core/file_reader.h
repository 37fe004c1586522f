// Reading files that may come from anywhere: the player's folder holds
// whatever the player (or another player) put there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ostrel {

enum class PlainRead {
    Read,      // a plain file: its first bytes are in `bytes`
    Missing,   // no such file (or a folder on the way is missing)
    NotPlain,  // the name carries a folder, a pipe, a device or a socket
    TooLarge,  // a plain file longer than the caller takes whole; nothing read
    Failed,    // there, but it cannot be opened or read
};

struct PlainFileHead {
    PlainRead status = PlainRead::Missing;
    std::string bytes;            // at most the limit asked for
    std::uintmax_t fileSize = 0;  // the whole file's size, when it is a plain file
    std::string reason;           // why nothing was read
};

// The first `limit` bytes of `path` when it is a plain file. Anything else
// that carries the name is not read: opening it never blocks (a named pipe
// without a writer) and never reads without end (a device). With
// `wholeOnly`, a file longer than `limit` is not read at all (TooLarge).
PlainFileHead ReadPlainFileHead(const std::string& path, std::size_t limit, bool wholeOnly = false);

}  // namespace ostrel
