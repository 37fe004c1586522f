/*
 * Converts between UTF-8 and code points with a hand-written decoder, and does all length work on
 * code points. Shift-JIS passes through Qt converters one character or one byte unit at a time.
 * EncodeOne round-trips each character through DecodeUnit and keeps only exact matches.
 * DecodeShiftJis splits the bytes into single bytes or lead/trail pairs before asking the
 * converter. Both thread-local converters are rebuilt after any error, because they keep their
 * error flag.
 */
#include "core/text.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QList>
#include <QString>

namespace ostrel {

std::u32string ToUtf32(std::string_view s) {
    std::u32string out;
    // A code point never takes fewer than one byte, so the byte count bounds the output size.
    out.reserve(s.size());
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        int extra;
        if (c < 0x80) {
            cp = c;
            extra = 0;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The last continuation byte must lie inside the string. Example: n = 5 and a three-byte
        // lead at i = 3 gives 5 < 5, which fails.
        bool ok = i + extra < n;  // a sequence cut short by the end is invalid
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (t & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Only the bad lead byte is consumed, so a valid character that follows is still
            // decoded.
            ++i;
            continue;
        }
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // kMin rejects overlong forms. For example, C0 80 builds 0, which is below 0x80 for one
        // extra byte, so it becomes U+FFFD. Surrogates and values past U+10FFFF are replaced the
        // same way.
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = U'\uFFFD';
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

std::string ToUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) {
        // Out-of-range values and surrogates are replaced before encoding, so every branch below
        // writes a well-formed sequence.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = U'\uFFFD';
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::size_t CharCount(std::string_view utf8) { return ToUtf32(utf8).size(); }

std::string LeftChars(std::string_view utf8, std::size_t n) {
    std::u32string t = ToUtf32(utf8);
    if (t.size() > n) t.resize(n);
    return ToUtf8(t);
}

std::string PadChars(std::string_view utf8, std::size_t n) {
    std::u32string t = ToUtf32(utf8);
    // resize both cuts and pads, and it fills with U+0020 blanks.
    t.resize(n, U' ');
    return ToUtf8(t);
}

namespace {

// Code page 932 through Qt's converters (ICU). The converters answer one
// character or one byte unit at a time, so their own substitution rules
// (U+001A, 0xFCFC) never reach the game.
const char* const kCodePage = "windows-31j";

bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool IsTrailByte(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

char32_t DecodeUnit(const char* p, std::size_t len) {
    // Stateless keeps the decoder from carrying a partial sequence into the next call, so each
    // unit is decoded on its own.
    thread_local QStringDecoder decoder(kCodePage, QStringConverter::Flag::Stateless);
    QString s = decoder(QByteArrayView(p, static_cast<qsizetype>(len)));
    if (decoder.hasError()) {
        decoder = QStringDecoder(kCodePage, QStringConverter::Flag::Stateless);
        return U'\uFFFD';
    }
    auto ucs = s.toUcs4();
    // 0x1A is the converter's own substitute. It, or any reply that is not exactly one code point,
    // counts as a character the code page does not hold.
    if (ucs.size() != 1 || ucs[0] == 0x1A) return U'\uFFFD';
    return ucs[0];
}

// Bytes of one character, or empty when the code page does not hold it.
std::string EncodeOne(char32_t cp) {
    // ASCII passes through without the converter.
    if (cp < 0x80) return std::string(1, static_cast<char>(cp));
    // Both are treated as not held, so they are never written as bytes of the file.
    if (cp == U'\uFFFD' || cp == 0x1A) return {};
    // A converter keeps its error flag once set, so a failed one is replaced.
    thread_local QStringEncoder encoder(kCodePage, QStringConverter::Flag::Stateless);
    char32_t one[1] = {cp};
    QByteArray b = encoder(QString::fromUcs4(one, 1));
    if (encoder.hasError()) {
        encoder = QStringEncoder(kCodePage, QStringConverter::Flag::Stateless);
        return {};
    }
    // Only an exact round trip counts: a substitute or a best-fit look-alike
    // would change the player's text.
    if (b.isEmpty() || b.size() > 2 || DecodeUnit(b.constData(), static_cast<std::size_t>(b.size())) != cp)
        return {};
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

}  // namespace

namespace {
// The bytes of one character, '?' for one the code page cannot hold.
std::string EncodeOrMark(char32_t cp) {
    std::string b = EncodeOne(cp);
    // The mark is one byte, so the output length stays predictable.
    if (b.empty()) b.push_back('?');
    return b;
}
}  // namespace

std::string EncodeShiftJis(std::string_view utf8) {
    std::string out;
    for (char32_t cp : ToUtf32(utf8)) out += EncodeOrMark(cp);
    return out;
}

std::string EncodeShiftJisFixed(std::string_view utf8, std::size_t width) {
    std::string out;
    for (char32_t cp : ToUtf32(utf8)) {
        std::string b = EncodeOrMark(cp);
        // Stops at the first character that would overflow, so a two-byte character is never
        // split. Example: with width 40 and 39 bytes filled, a two-byte character ends the loop
        // and a blank fills byte 40.
        if (out.size() + b.size() > width) break;
        out += b;
    }
    out.resize(width, ' ');
    return out;
}

std::string DecodeShiftJis(std::string_view bytes) {
    std::u32string out;
    std::size_t i = 0;
    while (i < bytes.size()) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
        } else if (c >= 0xA1 && c <= 0xDF) {  // half-width katakana
            out.push_back(DecodeUnit(bytes.data() + i, 1));
            ++i;
        } else if (IsLeadByte(c) && i + 1 < bytes.size() &&
                   IsTrailByte(static_cast<unsigned char>(bytes[i + 1]))) {
            // A valid lead/trail pair is decoded as one unit and consumes both bytes.
            out.push_back(DecodeUnit(bytes.data() + i, 2));
            i += 2;
        } else {
            // A lead byte at the end or before a bad trail yields one U+FFFD and consumes only
            // that byte, so the next byte is read fresh.
            out.push_back(U'\uFFFD');
            ++i;
        }
    }
    return ToUtf8(out);
}

char32_t CodePageForm(char32_t c) {
    switch (c) {
        case U'\u301C': return U'\uFF5E';  // wave dash
        case U'\u2212': return U'\uFF0D';  // minus sign
        case U'\u00A2': return U'\uFFE0';  // cent sign
        case U'\u00A3': return U'\uFFE1';  // pound sign
        case U'\u00AC': return U'\uFFE2';  // not sign
        case U'\u2016': return U'\u2225';  // double vertical line
        case U'\u2014': return U'\u2015';  // em dash
        default: return c;
    }
}

bool IsControlChar(char32_t c) { return c < 0x20 || c == 0x7F; }

// Printable ASCII needs no converter call.
bool IsStorableChar(char32_t c) { return !IsControlChar(c) && (c < 0x80 || !EncodeOne(c).empty()); }

bool IsStorableText(std::string_view utf8) {
    for (char32_t cp : ToUtf32(utf8))
        if (!IsStorableChar(cp)) return false;
    return true;
}

std::string FirstUnencodable(std::string_view utf8) {
    for (char32_t cp : ToUtf32(utf8)) {
        // U+FFFD itself encodes to nothing, so text decoded from damaged bytes reports it here.
        if (EncodeOne(cp).empty()) return ToUtf8(std::u32string(1, cp));
    }
    return {};
}

}  // namespace ostrel
