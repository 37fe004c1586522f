// The framed character file: the saved game save.dat, and with another kind
// byte the characters players exchange (rak.dat and the numbered files).
//
//   offset  size   content
//   0       10     magic "ost_sav_00"
//   10      1      kind: 0 saved game, 1 exported character, 2 a Rasetsu
//                  written back after its defeat
//   11      40905  the character in its saved layout (character_file.h)
//   40916   3      progress: east, north, bossWins
//
// 40919 bytes. A longer file is read for its first 40919 bytes.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/file_writer.h"
#include "core/numbers.h"
#include "core/records.h"

namespace ostrel {

inline constexpr std::string_view kSaveMagic = "ost_sav_00";
inline constexpr std::size_t kSaveFileBytes = 40919;

enum SaveKind : Byte {
    kKindSavedGame = 0,
    kKindExported = 1,
    kKindRasetsuReturned = 2,
};

struct SaveFile {
    Byte kind = kKindSavedGame;
    CharacterRecord character;
    Progress progress;
    bool operator==(const SaveFile&) const = default;
};

// Exactly kSaveFileBytes bytes.
std::string EncodeSaveFile(const SaveFile& file);
[[nodiscard]] FileWrite WriteSaveFile(const std::string& path, const SaveFile& file);

// How a read ended.
enum class SaveRead {
    Missing,       // no file (or no plain file) of that name: nothing to load
    Foreign,       // not this game's file (no magic): ignored without a word
    KindRefused,   // a file of a kind the reader does not take: ignored
    Loaded,        // the whole record and progress were read, and the rules
                   // carry them (persist/record_ranges.h)
    Unreadable,    // this game's file, but it ends early or holds what the
                   // rules cannot carry: a data error
    Inaccessible,  // there, but it could not be opened or read
};

// What a whole file of this game holds that the rules do not carry
// (persist/record_ranges.h), when that makes it Unreadable.
enum class RulesFault {
    None,    // nothing: a file Unreadable for this reason alone ends early
    Number,  // a number outside its range, a position that is no cell, or a
             // fighter whose sums leave the range of a Long
    Text,    // a name or the talk line with a character the code page cannot
             // hold, or a control character
};

// Which kinds a reader takes; the kind is checked before the record is read.
using KindPolicy = std::function<bool(Byte kind)>;
// save.dat: a saved game, and in test mode a file of any kind.
KindPolicy SavedGameKinds(bool testMode);

struct SaveFileRead {
    SaveRead status = SaveRead::Missing;
    // From KindRefused on, `file.kind` is the kind found; the record and the
    // progress are filled only when Loaded (a fresh record otherwise).
    SaveFile file;
    // Unreadable for what it holds rather than for its length.
    RulesFault outsideTheRules = RulesFault::None;
    std::string reason;  // why it is not Loaded
};

SaveFileRead DecodeSaveFile(std::string_view bytes, const KindPolicy& accepts);
// Opens only a plain file and reads no more than kSaveFileBytes of it;
// `bytesRead`, when given, receives the bytes decoded.
SaveFileRead ReadSaveFile(const std::string& path, const KindPolicy& accepts, std::string* bytesRead = nullptr);
// Whether ReadSaveFile may load the file: it begins with the magic and a
// kind `accepts` takes. Reads only those first bytes, so a
// search over many files passes over the others for little more than the
// cost of opening them. False means ReadSaveFile would load nothing; true
// still leaves the rest of the file to ReadSaveFile.
bool SaveFileHeadAccepted(const std::string& path, const KindPolicy& accepts);

}  // namespace ostrel
