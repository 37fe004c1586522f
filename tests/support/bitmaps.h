// BMP files made in memory for the picture tests: plain rows at 1, 4, 8,
// 16, 24 and 32 bits, run-length rows, the old OS/2 header, and headers
// that lie about where their pixels are.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace ostrel::testing {

inline void PutLE(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A BMP of `width` x `height` with the file header, a 40-byte info header,
// `palette` (4 bytes an entry) and `data`, the rows as they are stored.
// `height` below zero stores the rows top down.
inline std::string BmpFile(std::int32_t width, std::int32_t height, int bits, const std::string& data,
                           const std::string& palette = "", int compression = 0) {
    std::string out = "BM";
    const std::uint32_t dataAt = 14 + 40 + static_cast<std::uint32_t>(palette.size());
    PutLE(out, dataAt + static_cast<std::uint32_t>(data.size()), 4);
    PutLE(out, 0, 4);
    PutLE(out, dataAt, 4);
    PutLE(out, 40, 4);
    PutLE(out, static_cast<std::uint32_t>(width), 4);
    PutLE(out, static_cast<std::uint32_t>(height), 4);
    PutLE(out, 1, 2);
    PutLE(out, static_cast<std::uint32_t>(bits), 2);
    PutLE(out, static_cast<std::uint32_t>(compression), 4);
    PutLE(out, static_cast<std::uint32_t>(data.size()), 4);
    PutLE(out, 2835, 4);
    PutLE(out, 2835, 4);
    PutLE(out, static_cast<std::uint32_t>(palette.size() / 4), 4);
    PutLE(out, 0, 4);
    return out + palette + data;
}

// A 24-bit BMP whose pixel (x, y), counted from the top, is colour(x, y)
// as 0xRRGGBB.
inline std::string Bmp24(int width, int height, const std::function<std::uint32_t(int, int)>& colour) {
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    std::string data;
    data.reserve(static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(height));
    for (int y = height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < width; ++x) PutLE(row, colour(x, y), 3);
        row.resize(static_cast<std::size_t>(rowBytes), '\0');
        data += row;
    }
    return BmpFile(width, height, 24, data);
}

// A palette of `n` distinct colours.
inline std::string Palette(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) PutLE(out, static_cast<std::uint32_t>((i * 37 & 255) << 16 | (i * 91 & 255) << 8 | (i * 53 & 255)), 4);
    return out;
}

// `bmp` with the 32-bit number at `at` replaced: a header that says
// something else (10: where the pixels begin; 46: how many colours).
inline std::string WithU32(std::string bmp, std::size_t at, std::uint32_t value) {
    std::string le;
    PutLE(le, value, 4);
    bmp.replace(at, 4, le);
    return bmp;
}

// Stored rows of `bits`-bit pixels (1, 4, 8, 16, 32), each row padded to
// whole 32-bit words, with a pattern that gives neighbouring pixels other
// values.
inline std::string PixelRows(int width, int height, int bits) {
    const int rowBytes = (width * bits + 31) / 32 * 4;
    std::string data(static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(height), '\0');
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t v = static_cast<std::uint32_t>(x * 7 + y * 13 + x * y) * 2654435761u;
            const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(rowBytes);
            if (bits >= 8) {
                for (int i = 0; i < bits / 8; ++i) data[row + static_cast<std::size_t>(x * bits / 8 + i)] = static_cast<char>(v >> (8 * i));
            } else {
                const int perByte = 8 / bits;
                const std::size_t at = row + static_cast<std::size_t>(x / perByte);
                const int shift = 8 - bits * (x % perByte + 1);
                data[at] = static_cast<char>(data[at] | ((v & ((1u << bits) - 1)) << shift));
            }
        }
    return data;
}

// A BMP with the old 12-byte OS/2 header and its colours of three bytes.
inline std::string OldBmpFile(int width, int height, int bits, const std::string& data, const std::string& palette3 = "") {
    std::string out = "BM";
    const std::uint32_t dataAt = 14 + 12 + static_cast<std::uint32_t>(palette3.size());
    PutLE(out, dataAt + static_cast<std::uint32_t>(data.size()), 4);
    PutLE(out, 0, 4);
    PutLE(out, dataAt, 4);
    PutLE(out, 12, 4);
    PutLE(out, static_cast<std::uint32_t>(width), 2);
    PutLE(out, static_cast<std::uint32_t>(height), 2);
    PutLE(out, 1, 2);
    PutLE(out, static_cast<std::uint32_t>(bits), 2);
    return out + palette3 + data;
}

}  // namespace ostrel::testing
