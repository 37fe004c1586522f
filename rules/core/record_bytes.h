// Records as bytes, by their one description (record_io.h): every member
// in order, no padding, little-endian, text as Shift-JIS blank-padded to its
// width with its Byte length after it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/bytes.h"
#include "core/record_io.h"
#include "core/text.h"

namespace ostrel {

inline constexpr std::size_t kPortraitBytes = 100 * 100 * 4;

class RecordWriter {
public:
    explicit RecordWriter(ByteWriter& out) : out_(out) {}
    void Field(const char*, const Byte& v) { out_.U8(v); }
    void Field(const char*, const Long& v) { out_.I32(v); }
    template <std::size_t N>
    void Field(const char*, const FixedText<N>& f) {
        out_.Raw(EncodeShiftJisFixed(f.text, N));
        out_.U8(f.length);
    }
    // x fastest: all x of row 0, then row 1, ... Written as one block: the
    // portrait is nearly all of a character's 40905 bytes.
    void Field(const char*, const Portrait& p) {
        std::string block(kPortraitBytes, '\0');
        char* at = block.data();
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x, at += 4) StoreI32(at, p[x][y]);
        out_.Raw(block);
    }
    void Field(const char*, const MagicSlots& slots) {
        for (std::size_t slot = 1; slot <= 10; ++slot) Describe(*this, slots[slot]);
    }
    template <class R>
    void Field(const char*, const R& record) {
        Describe(*this, record);
    }

private:
    ByteWriter& out_;
};

class RecordReader {
public:
    explicit RecordReader(ByteReader& in) : in_(in) {}
    void Field(const char*, Byte& v) { v = in_.U8(); }
    void Field(const char*, Long& v) { v = in_.I32(); }
    template <std::size_t N>
    void Field(const char*, FixedText<N>& f) {
        f.text = PadChars(DecodeShiftJis(in_.Raw(N)), N);
        f.length = in_.U8();
    }
    // One length check for the whole block. A short input leaves the
    // portrait as it was; the reader then holds its failure.
    void Field(const char*, Portrait& p) {
        const std::string_view block = in_.Raw(kPortraitBytes);
        if (block.size() != kPortraitBytes) return;
        const char* at = block.data();
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x, at += 4) p[x][y] = LoadI32(at);
    }
    void Field(const char*, MagicSlots& slots) {
        for (std::size_t slot = 1; slot <= 10; ++slot) Describe(*this, slots[slot]);
    }
    template <class R>
    void Field(const char*, R& record) {
        Describe(*this, record);
    }

private:
    ByteReader& in_;
};

template <class R>
void WriteRecord(ByteWriter& out, const R& record) {
    RecordWriter w(out);
    Describe(w, record);
}

// Reads one record at the reader's position; false when the input ends
// before the record does (the reader then holds its failure).
template <class R>
bool ReadRecord(ByteReader& in, R& record) {
    RecordReader r(in);
    Describe(r, record);
    return in.ok();
}

}  // namespace ostrel
