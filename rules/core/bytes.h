// Little-endian byte reading and writing, field by field.
//
// The reader checks every length before it touches a byte: reading past the
// end sets a failure flag and yields zeros, never reads out of range.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ostrel {

// Four bytes, little-endian, at `p`.
inline void StoreI32(char* p, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}
inline std::int32_t LoadI32(const char* p) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(p[i])) << (8 * i);
    return static_cast<std::int32_t>(u);
}

class ByteWriter {
public:
    void U8(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
    void I32(std::int32_t v) {
        char b[4];
        StoreI32(b, v);
        out_.append(b, 4);
    }
    void Raw(std::string_view bytes) { out_.append(bytes); }
    // Room for `n` bytes in all, when the size is known in advance.
    void Reserve(std::size_t n) { out_.reserve(n); }
    const std::string& bytes() const { return out_; }
    std::string Take() { return std::move(out_); }

private:
    std::string out_;
};

class ByteReader {
public:
    explicit ByteReader(std::string_view data) : data_(data) {}

    std::uint8_t U8() {
        if (!Has(1)) return 0;
        return static_cast<std::uint8_t>(data_[pos_++]);
    }
    std::int32_t I32() {
        if (!Has(4)) return 0;
        const std::int32_t v = LoadI32(data_.data() + pos_);
        pos_ += 4;
        return v;
    }
    std::string_view Raw(std::size_t n) {
        if (!Has(n)) return {};
        std::string_view v = data_.substr(pos_, n);
        pos_ += n;
        return v;
    }

    bool ok() const { return ok_; }
    std::size_t position() const { return pos_; }
    std::size_t remaining() const { return data_.size() - pos_; }

private:
    bool Has(std::size_t n) {
        if (!ok_ || n > data_.size() - pos_) {
            ok_ = false;
            return false;
        }
        return true;
    }
    std::string_view data_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace ostrel
