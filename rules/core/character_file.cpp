/*
 * Converts a CharacterRecord to and from its fixed-length saved bytes, leaving the
 * member-by-member work to WriteRecord and ReadRecord. The stream reader checks the remaining
 * length before decoding, and the whole-buffer decoder accepts only an input of exactly one
 * record.
 */
#include "core/character_file.h"

#include "core/record_bytes.h"

namespace ostrel {

void WriteCharacterRecord(ByteWriter& out, const CharacterRecord& c) { WriteRecord(out, c); }

bool ReadCharacterRecord(ByteReader& in, CharacterRecord& c) {
    // Check the length first so that a short input costs no decoding.
    if (in.remaining() < kCharacterRecordBytes) {
        // Asking for the full width fails inside the reader, so a caller checking in.ok() also
        // sees the failure.
        in.Raw(kCharacterRecordBytes);  // marks the reader as failed
        return false;
    }
    return ReadRecord(in, c);
}

std::string EncodeCharacterRecord(const CharacterRecord& c) {
    ByteWriter out;
    WriteCharacterRecord(out, c);
    return out.Take();
}

std::optional<CharacterRecord> DecodeCharacterRecord(std::string_view bytes, std::string* error) {
    // Both 40904 and 40906 bytes are refused, so extra bytes after the record are never ignored.
    if (bytes.size() != kCharacterRecordBytes) {
        if (error)
            *error = "a character record is " + std::to_string(kCharacterRecordBytes) + " bytes, not " +
                     std::to_string(bytes.size());
        return std::nullopt;
    }
    ByteReader in(bytes);
    CharacterRecord c;
    if (!ReadCharacterRecord(in, c)) {
        if (error) *error = "the character record ends early";
        return std::nullopt;
    }
    return c;
}

}  // namespace ostrel
