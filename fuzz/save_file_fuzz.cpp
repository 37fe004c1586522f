// Feeds arbitrary bytes to the save-file reader, the one that reads save.dat
// and the exchanged character files. Every input must end in the one status
// that follows from its size, magic and kind, and a reader must hand back
// nothing half-read; what loads must save back to 40919 bytes with the same
// magic, kind and progress. Each input is also tried behind the magic, cut or
// zero-padded to a file's size, so that every run reaches the record, not
// only the magic check.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "persist/save_file.h"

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

    // A reader that takes every kind: the status follows from the size alone.
    const ostrel::SaveFileRead all = ostrel::DecodeSaveFile(bytes, [](Byte) { return true; });
    const bool whole = bytes.size() >= ostrel::kSaveFileBytes;
    const SaveRead expected = !magic ? SaveRead::Foreign : whole ? SaveRead::Loaded : SaveRead::Unreadable;
    if (all.status != expected) std::abort();
    if (all.status != SaveRead::Loaded) {
        if (!(all.file.character == ostrel::CharacterRecord{})) std::abort();  // nothing half-read
        return;
    }
    if (all.file.kind != kind) std::abort();
    const std::string again = ostrel::EncodeSaveFile(all.file);
    if (again.size() != ostrel::kSaveFileBytes || again.substr(0, 11) != bytes.substr(0, 11)) std::abort();
    // The progress goes back byte for byte; the record's own round trip is
    // the character-record target's.
    if (again.substr(40916) != bytes.substr(40916, 3)) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Check(bytes);
    if (bytes.substr(0, ostrel::kSaveMagic.size()) != ostrel::kSaveMagic || size < ostrel::kSaveFileBytes) {
        std::string framed(ostrel::kSaveMagic);
        framed += bytes.substr(0, ostrel::kSaveFileBytes - framed.size());
        framed.resize(ostrel::kSaveFileBytes, '\0');
        Check(framed);
    }
    return 0;
}
