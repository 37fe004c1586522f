// Feeds arbitrary bytes to the save-file reader, the one that reads save.dat
// and the exchanged character files. Every input must end in the one status
// that follows from its size, magic and kind, and from whether the rules
// carry what a whole file holds (persist/record_ranges.h); a reader must
// hand back nothing half-read and nothing the rules cannot carry; what
// loads must save back to 40919 bytes with the same magic, kind and
// progress, and load again as it was. Each input is also tried laid over a
// whole file of a played hero (from the kind byte on), so that every run
// reaches the record and the check of its values, not only the magic.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/character_file.h"
#include "fuzz/carried.h"
#include "persist/record_ranges.h"
#include "persist/save_file.h"
#include "tests/support/sample_hero.h"

namespace {
using ostrel::Byte;
using ostrel::SaveRead;

void Check(std::string_view bytes) {
    const bool magic = bytes.size() >= ostrel::kSaveMagic.size() && bytes.substr(0, 10) == ostrel::kSaveMagic;
    const bool hasKind = bytes.size() > 10;
    const Byte kind = hasKind ? static_cast<Byte>(bytes[10]) : 0;

    // A reader that takes no kind stops at the kind byte.
    const ostrel::SaveFileRead none = ostrel::DecodeSaveFile(bytes, [](Byte) { return false; });
    const SaveRead refused = !magic ? SaveRead::Foreign : hasKind ? SaveRead::KindRefused : SaveRead::Unreadable;
    if (none.status != refused) std::abort();
    if (refused == SaveRead::KindRefused && none.file.kind != kind) std::abort();

    // A reader that takes every kind: the status follows from the size, and
    // for a whole file from whether the rules carry the character and the
    // position, read here apart from the reader.
    const ostrel::SaveFileRead all = ostrel::DecodeSaveFile(bytes, [](Byte) { return true; });
    const bool whole = bytes.size() >= ostrel::kSaveFileBytes;
    bool carried = false;
    if (magic && whole) {
        const auto record = ostrel::DecodeCharacterRecord(bytes.substr(11, ostrel::kCharacterRecordBytes));
        if (!record) std::abort();
        const ostrel::Progress progress{static_cast<Byte>(bytes[40916]), static_cast<Byte>(bytes[40917]),
                                        static_cast<Byte>(bytes[40918])};
        carried = ostrel::OutsideTheRules(ostrel::SaveFile{kind, *record, progress}).empty();
    }
    const SaveRead expected = !magic ? SaveRead::Foreign : carried ? SaveRead::Loaded : SaveRead::Unreadable;
    if (all.status != expected) std::abort();
    if (all.status != SaveRead::Loaded) {
        if (!(all.file.character == ostrel::CharacterRecord{})) std::abort();  // nothing half-read
        if (!(all.file.progress == ostrel::Progress{})) std::abort();
        if (all.status == SaveRead::Unreadable && all.reason.empty()) std::abort();
        return;
    }
    ostrel::fuzzing::CheckCarried(all.file.character, all.file.progress, "save_file_fuzz");
    if (all.file.kind != kind) std::abort();
    const std::string again = ostrel::EncodeSaveFile(all.file);
    if (again.size() != ostrel::kSaveFileBytes || again.substr(0, 11) != bytes.substr(0, 11)) std::abort();
    // The progress goes back byte for byte; the record's own round trip is
    // the character-record target's.
    if (again.substr(40916) != bytes.substr(40916, 3)) std::abort();
    // What the game writes back from a loaded file loads again, the same.
    const ostrel::SaveFileRead reread = ostrel::DecodeSaveFile(again, [](Byte) { return true; });
    if (reread.status != SaveRead::Loaded || !(reread.file == all.file)) std::abort();
}

// A whole saved game of a played hero, to lay inputs over.
const std::string& Template() {
    static const std::string bytes = ostrel::EncodeSaveFile(
        ostrel::SaveFile{ostrel::kKindSavedGame, ostrel::testing::SampleHero(1), ostrel::Progress{3, 4, 1}});
    return bytes;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Check(bytes);
    if (bytes.substr(0, ostrel::kSaveMagic.size()) != ostrel::kSaveMagic || size < ostrel::kSaveFileBytes) {
        std::string framed = Template();
        const std::string_view over = bytes.substr(0, ostrel::kSaveFileBytes - ostrel::kSaveMagic.size());
        framed.replace(ostrel::kSaveMagic.size(), over.size(), over);
        Check(framed);
    }
    return 0;
}
