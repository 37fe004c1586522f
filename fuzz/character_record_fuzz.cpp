// Feeds arbitrary bytes to the character-record reader: it must load or
// refuse every input, and what it loads must save back to a record of the
// same size that loads again to the same values; a character the rules
// carry (persist/record_ranges.h) is carried again once saved back. The input is also tried cut
// or zero-padded to a record's size, so that every run reaches the decoding
// of the text fields and numbers, not only the size check.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/character_file.h"
#include "persist/record_ranges.h"

namespace {
void CheckRoundTrip(std::string_view bytes) {
    auto record = ostrel::DecodeCharacterRecord(bytes);
    if (!record) {
        if (bytes.size() == ostrel::kCharacterRecordBytes) std::abort();  // right size always loads
        return;
    }
    std::string again = ostrel::EncodeCharacterRecord(*record);
    if (again.size() != ostrel::kCharacterRecordBytes) std::abort();
    auto reread = ostrel::DecodeCharacterRecord(again);
    if (!reread) std::abort();
    // Once text has passed through the code page, a second trip changes nothing.
    if (ostrel::EncodeCharacterRecord(*reread) != again) std::abort();
    // The game never writes back a character it took and then refuses it:
    // what the rules carry survives the code page unchanged.
    if (ostrel::OutsideTheRules(*record).empty() && !(*reread == *record)) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckRoundTrip(bytes);
    std::string sized(bytes.substr(0, ostrel::kCharacterRecordBytes));
    sized.resize(ostrel::kCharacterRecordBytes, '\0');
    CheckRoundTrip(sized);
    return 0;
}
