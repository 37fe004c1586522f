/*
 * Turns the game's records into JSON by letting each record's Describe walk its fields into a
 * JsonWriter, whose Field overloads choose the JSON form by the field's type; a nested record goes
 * back through ToJson, so records nest as objects. Portraits and pictures become short CRC-32 hex
 * strings rather than pixel arrays, and StateJson gathers the hero, the hero's progress and both
 * combatants.
 */
#include "ui/play/record_json.h"

#include <QJsonArray>
#include <cstdio>

#include "core/record_io.h"
#include "core/text.h"

namespace ostrel {

namespace {

// Each Long is cut to its low 32 bits and fed as four bytes, least significant first: 0x01020304
// goes in as 04, 03, 02, 01.
std::uint32_t Crc32(const Long* values, std::size_t n) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        auto u = static_cast<std::uint32_t>(values[i]);
        for (int b = 0; b < 4; ++b) {
            crc ^= (u >> (8 * b)) & 0xFF;
            // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the
            // polynomial is XORed in only on a set bit.
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
        }
    }
    return ~crc;
}

// Always eight lowercase digits, zero-padded: 255 gives "000000ff".
std::string Hex(std::uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08x", v);
    return buf;
}

// The length is passed, so bytes after an embedded NUL are kept.
QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Walks a record's description into a JSON object.
class JsonWriter {
public:
    void Field(const char* key, const Byte& v) { out[key] = v; }
    void Field(const char* key, const Long& v) { out[key] = v; }
    template <std::size_t N>
    void Field(const char* key, const FixedText<N>& f) {
        // The text as the game reads it back: its first `length` characters.
        out[key] = QJsonObject{{"text", Q(LeftChars(f.text, f.length))}, {"length", f.length}};
    }
    void Field(const char* key, const Portrait& p) { out[key] = Q(PortraitChecksum(p)); }
    // Slots are read from 1 to 10, so JSON index 0 holds slot 1.
    void Field(const char* key, const MagicSlots& magic) {
        QJsonArray array;
        for (std::size_t slot = 1; slot <= 10; ++slot) array.append(ToJson(magic[slot]));
        out[key] = array;
    }
    // Catches every other field type; the exact overloads and the FixedText template win over it,
    // so any type reaching here needs a ToJson overload.
    template <class R>
    void Field(const char* key, const R& record) {
        out[key] = ToJson(record);
    }
    QJsonObject out;
};

template <class R>
QJsonObject Json(const R& record) {
    JsonWriter w;
    Describe(w, record);
    return w.out;
}

}  // namespace

QJsonObject ToJson(const WeaponRecord& w) { return Json(w); }
QJsonObject ToJson(const ArmourRecord& a) { return Json(a); }
QJsonObject ToJson(const MagicRecord& m) { return Json(m); }
QJsonObject ToJson(const CharacterRecord& c) { return Json(c); }
QJsonObject ToJson(const Combatant& c) { return Json(c); }
QJsonObject ToJson(const Progress& p) { return Json(p); }

QJsonObject StateJson(const Game& g) {
    return QJsonObject{{"hero", ToJson(g.hero)},
                       {"heroProgress", ToJson(g.heroProgress)},
                       {"combatants", QJsonArray{ToJson(g.combatants[0]), ToJson(g.combatants[1])}}};
}

// The loop runs y outermost and reads p[x][y], so values are laid out row by row; another order
// would change every checksum.
std::string PortraitChecksum(const Portrait& p) {
    Long values[10000];
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) values[y * 100 + x] = p[x][y];
    return Hex(Crc32(values, 10000));
}

std::string PictureSummary(const Picture& p) {
    // An empty picture gives "", which callers can tell from a 2x3 picture's "2x3:" followed by
    // eight hex digits.
    if (p.empty()) return "";
    return std::to_string(p.width) + "x" + std::to_string(p.height) + ":" + Hex(Crc32(p.pixels.data(), p.pixels.size()));
}

}  // namespace ostrel
