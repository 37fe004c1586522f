// Receiving a character in one step: a file another player sent (their
// rak.dat, or a slot of their dat/) is read exactly as the hunt reads a slot
// (rasetsu.h, ReadRasetsuFile) and, when the hunt would offer it, copied
// unchanged into dat/ under the lowest free number. The file received is
// only ever read; a file refused leaves dat/ as it was.
#pragma once

#include <string>
#include <string_view>

#include "core/numbers.h"

namespace ostrel {

enum class ReceiveResult {
    Received,      // copied into dat/ under `slot`
    AlreadyThere,  // dat/ holds the same bytes already, under `slot`
    NotFound,      // no file of that name
    NotAFile,      // a folder, a pipe, a socket or a device
    CannotRead,    // there, but it cannot be opened or read
    NotAGameFile,  // no magic: another program's file
    CutShort,      // this game's file, ending before the character does
    SavedGame,     // a saved game (kind 0) rather than an exported character
    UnknownKind,   // this game's frame, of a kind no game writes
    Numbers,       // numbers the rules do not carry (record_ranges.h)
    Letters,       // a name or the talk line the code page cannot hold
    Full,          // every number 1..999 is taken
    CannotWrite,   // dat/ could not be made or written
};

struct Received {
    ReceiveResult result = ReceiveResult::NotFound;
    // The number it was given, or the one that holds it already.
    Integer slot = 0;
    // The character's name, when the file holds one the hunt would offer.
    std::string name;
    // What went wrong, for a log or a test; the player reads ReceiveMessage.
    std::string reason;
};

// Whether the character is in dat/ after the step: received now or before.
constexpr bool InDat(ReceiveResult r) { return r == ReceiveResult::Received || r == ReceiveResult::AlreadyThere; }

// Receives the file at `path` into the dat folder of `programFolder`:
//
// - the file is read as the hunt reads a slot (a plain file only, opened
//   without blocking, its frame of kSaveFileBytes; a longer file is the
//   frame and a tail no reader looks at); refused unless the hunt would
//   offer it, and then nothing is made or changed;
// - dat/ is made when it is missing;
// - a slot file of dat/ (0..999, as the hunt finds them) that begins with
//   the same frame is the character already there: nothing is copied;
// - otherwise the frame, byte for byte, becomes a new file under the lowest
//   number 1..999 whose name nothing in dat/ holds (in any letter case),
//   written aside and put in place in one step without ever replacing
//   anything (core/file_writer.h, WriteNewFile);
// - with every number taken, Full.
Received ReceiveCharacter(const std::string& programFolder, const std::string& path);

// A stable code for each result, for scripts: "received", "already-there",
// "not-found", "not-a-file", "cannot-read", "not-a-game-file", "cut-short",
// "saved-game", "unknown-kind", "numbers", "letters", "full",
// "cannot-write".
std::string_view ReceiveCode(ReceiveResult result);

// What the player is told, one sentence or two: "『アルス』を 7 番に迎えました。",
// or why the file was not taken.
std::string ReceiveMessage(const Received& received);

}  // namespace ostrel
