// Records as bytes, by their one description (record_io.h): every member
// in order, no padding, little-endian, text as Shift-JIS blank-padded to its
// width with its Byte length after it.
#pragma once

#include <cstddef>

#include "core/bytes.h"
#include "core/record_io.h"
#include "core/text.h"

namespace ostrel {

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
    // x fastest: all x of row 0, then row 1, ...
    void Field(const char*, const Portrait& p) {
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) out_.I32(p[x][y]);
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
    void Field(const char*, Portrait& p) {
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) p[x][y] = in_.I32();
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
