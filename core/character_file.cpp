/*
 * Turns a character record into a fixed-length byte string and back, field by field, in one order
 * that the writer and the reader must share. Each text field is N code-page bytes followed by a
 * length byte, and the numbers are 32-bit values, apart from the spell's effect byte.
 * EncodeCharacterRecord and DecodeCharacterRecord wrap the writer and reader, and decoding takes
 * only input of exactly kCharacterRecordBytes.
 */
#include "core/character_file.h"

#include "core/text.h"

namespace ostrel {

namespace {

template <std::size_t N>
void WriteText(ByteWriter& out, const FixedText<N>& f) {
    // Reading takes back exactly N bytes, so this encoding must fill N. The length byte is stored
    // as given, not measured from the text.
    out.Raw(EncodeShiftJisFixed(f.text, N));
    out.U8(f.length);
}

template <std::size_t N>
void ReadText(ByteReader& in, FixedText<N>& f) {
    // The decoded text is padded to N characters. The length byte is read separately and not
    // checked against it.
    f.text = PadChars(DecodeShiftJis(in.Raw(N)), N);
    f.length = in.U8();
}

void WriteWeapon(ByteWriter& out, const WeaponRecord& w) {
    WriteText(out, w.name);
    // The order of these six numbers must match ReadWeapon, or every later field shifts.
    for (Long v : {w.attack, w.hit, w.defence, w.evasion, w.weight, w.price}) out.I32(v);
}

void ReadWeapon(ByteReader& in, WeaponRecord& w) {
    ReadText(in, w.name);
    for (Long* v : {&w.attack, &w.hit, &w.defence, &w.evasion, &w.weight, &w.price}) *v = in.I32();
}

void WriteArmour(ByteWriter& out, const ArmourRecord& a) {
    WriteText(out, a.name);
    for (Long v : {a.defence, a.evasion, a.requiredStamina, a.price}) out.I32(v);
}

void ReadArmour(ByteReader& in, ArmourRecord& a) {
    ReadText(in, a.name);
    for (Long* v : {&a.defence, &a.evasion, &a.requiredStamina, &a.price}) *v = in.I32();
}

void WriteMagic(ByteWriter& out, const MagicRecord& m) {
    WriteText(out, m.name);
    out.I32(m.mpCost);
    out.U8(m.effectKind);
    out.I32(m.power);
    out.I32(m.price);
}

void ReadMagic(ByteReader& in, MagicRecord& m) {
    ReadText(in, m.name);
    m.mpCost = in.I32();
    m.effectKind = in.U8();
    m.power = in.I32();
    m.price = in.I32();
}

}  // namespace

void WriteCharacterRecord(ByteWriter& out, const CharacterRecord& c) {
    WriteText(out, c.name);
    // x varies fastest, so the 10000 portrait values go out x by x within each y. The reader loops
    // the same way.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) out.I32(c.portrait[x][y]);
    out.I32(c.money);
    WriteText(out, c.talkLine);
    for (Long v : {c.maxHp, c.hp, c.maxMp, c.mp, c.strength, c.stamina, c.speed, c.resist}) out.I32(v);
    WriteWeapon(out, c.rightHand);
    WriteWeapon(out, c.leftHand);
    WriteArmour(out, c.armour);
    // Spells are addressed as slots 1 to 10, not 0 to 9.
    for (int slot = 1; slot <= 10; ++slot) WriteMagic(out, c.Magic(slot));
}

bool ReadCharacterRecord(ByteReader& in, CharacterRecord& c) {
    // Check the length first so that a short input costs no decoding.
    if (in.remaining() < kCharacterRecordBytes) {
        in.Raw(kCharacterRecordBytes);  // marks the reader as failed
        return false;
    }
    ReadText(in, c.name);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) c.portrait[x][y] = in.I32();
    c.money = in.I32();
    ReadText(in, c.talkLine);
    for (Long* v : {&c.maxHp, &c.hp, &c.maxMp, &c.mp, &c.strength, &c.stamina, &c.speed, &c.resist}) *v = in.I32();
    ReadWeapon(in, c.rightHand);
    ReadWeapon(in, c.leftHand);
    ReadArmour(in, c.armour);
    for (int slot = 1; slot <= 10; ++slot) ReadMagic(in, c.Magic(slot));
    return in.ok();
}

std::string EncodeCharacterRecord(const CharacterRecord& c) {
    ByteWriter out;
    WriteCharacterRecord(out, c);
    return out.Take();
}

std::optional<CharacterRecord> DecodeCharacterRecord(std::string_view bytes, std::string* error) {
    // Only an exact size is taken here, so input with trailing bytes is refused, although
    // ReadCharacterRecord alone would accept it.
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
