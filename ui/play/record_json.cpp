#include "ui/play/record_json.h"

#include <cstdio>

#include "core/rules.h"
#include "ui/play/json.h"

namespace ostrel {

namespace {
using json::Object;

std::uint32_t Crc32(const std::vector<Long>& values) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (Long v : values) {
        auto u = static_cast<std::uint32_t>(v);
        for (int b = 0; b < 4; ++b) {
            crc ^= (u >> (8 * b)) & 0xFF;
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
        }
    }
    return ~crc;
}

std::string Hex(std::uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08x", v);
    return buf;
}
}  // namespace

std::string ToJson(const TextField& f) { return Object().Str("text", TrimText(f)).Num("length", f.length).str(); }
std::string ToJson(const LongTextField& f) {
    return Object().Str("text", TrimLongText(f)).Num("length", f.length).str();
}

std::string ToJson(const WeaponRecord& w) {
    return Object()
        .Field("name", ToJson(w.name))
        .Num("attack", w.attack)
        .Num("hit", w.hit)
        .Num("defence", w.defence)
        .Num("evasion", w.evasion)
        .Num("weight", w.weight)
        .Num("price", w.price)
        .str();
}

std::string ToJson(const ArmourRecord& a) {
    return Object()
        .Field("name", ToJson(a.name))
        .Num("defence", a.defence)
        .Num("evasion", a.evasion)
        .Num("requiredStamina", a.requiredStamina)
        .Num("price", a.price)
        .str();
}

std::string ToJson(const MagicRecord& m) {
    return Object()
        .Field("name", ToJson(m.name))
        .Num("mpCost", m.mpCost)
        .Num("effectKind", m.effectKind)
        .Num("power", m.power)
        .Num("price", m.price)
        .str();
}

std::string PortraitChecksum(const Portrait& p) {
    std::vector<Long> values;
    values.reserve(10000);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) values.push_back(p[x][y]);
    return Hex(Crc32(values));
}

std::string ToJson(const CharacterRecord& c) {
    std::string magic = "[";
    for (int slot = 1; slot <= 10; ++slot) {
        if (slot > 1) magic += ", ";
        magic += ToJson(c.Magic(slot));
    }
    magic += "]";
    return Object()
        .Field("name", ToJson(c.name))
        .Str("portrait", PortraitChecksum(c.portrait))
        .Num("money", c.money)
        .Field("talkLine", ToJson(c.talkLine))
        .Num("maxHp", c.maxHp)
        .Num("hp", c.hp)
        .Num("maxMp", c.maxMp)
        .Num("mp", c.mp)
        .Num("strength", c.strength)
        .Num("stamina", c.stamina)
        .Num("speed", c.speed)
        .Num("resist", c.resist)
        .Field("rightHand", ToJson(c.rightHand))
        .Field("leftHand", ToJson(c.leftHand))
        .Field("armour", ToJson(c.armour))
        .Field("magic", magic)
        .str();
}

std::string ToJson(const Combatant& c) {
    return Object()
        .Field("name", ToJson(c.name))
        .Field("pictureFile", ToJson(c.pictureFile))
        .Field("talkLine", ToJson(c.talkLine))
        .Num("tactics", c.tactics)
        .Num("money", c.money)
        .Num("maxHp", c.maxHp)
        .Num("hp", c.hp)
        .Num("maxMp", c.maxMp)
        .Num("mp", c.mp)
        .Num("attack", c.attack)
        .Num("defence", c.defence)
        .Num("hitRate", c.hitRate)
        .Num("evasion", c.evasion)
        .Num("resist", c.resist)
        .Num("speed", c.speed)
        .Num("spirit", c.spirit)
        .Num("swordArt", c.swordArt)
        .Num("barrier", c.barrier)
        .Num("reflect", c.reflect)
        .Num("sleepDepth", c.sleepDepth)
        .Num("guarding", c.guarding)
        .str();
}

std::string ToJson(const Progress& p) {
    return Object().Num("east", p.east).Num("north", p.north).Num("bossWins", p.bossWins).str();
}

std::string PictureSummary(const Picture& p) {
    if (p.empty()) return "";
    return std::to_string(p.width) + "x" + std::to_string(p.height) + ":" + Hex(Crc32(p.pixels));
}

}  // namespace ostrel
