/*
 * Tests the 40905-byte character record encoding. The checks cover where each field sits, a
 * lossless round trip, refusal of any other size with a reason, and decoding all-0xFF bytes. They
 * also cover a name length byte larger than its field and Shift JIS replacement of characters it
 * cannot encode. The same file tests the text field helpers, the clear functions for equipment,
 * magic and battle state, and the slot range of Magic. LongAt reads raw little-endian values so
 * offsets are checked against bytes, not through the decoder.
 */
#include <gtest/gtest.h>

#include "core/character_file.h"
#include "core/records.h"
#include "core/text.h"

namespace ostrel {
namespace {

// Builds a little-endian 32-bit value byte by byte; casting through unsigned char keeps bytes
// above 0x7F from sign-extending before the shift.
Long LongAt(const std::string& b, std::size_t off) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(static_cast<unsigned char>(b[off + i])) << (8 * i);
    return static_cast<Long>(u);
}

CharacterRecord SampleHero() {
    CharacterRecord c;
    // Twenty full-width characters take 40 Shift JIS bytes, filling the name field exactly.
    c.name = SetTextField("アイウエオカキクケコサシスセソタチツテト");  // 20 full-width
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 100; ++y) c.portrait[x][y] = x * 1000 + y;
    c.money = 123456;
    c.talkLine = SetLongText("「・・・」");
    c.maxHp = 40;
    c.hp = 30;
    c.maxMp = 2;
    c.mp = 1;
    c.strength = 11;
    c.stamina = 12;
    c.speed = 13;
    c.resist = -14;
    c.rightHand = {SetTextField("木刀"), 10, 0, 0, 0, 10, 30};
    c.leftHand = {SetTextField("小さな盾"), 0, 0, 10, 0, 2, 15};
    c.armour = {SetTextField("ジャージ"), 5, 1, 8, 10};
    c.Magic(1) = {SetTextField("デルタの矢"), 1, 1, 80, 100};
    c.Magic(10) = {SetTextField("ローの鏡"), 16, 27, 0, 10000};
    return c;
}

TEST(CharacterFile, FieldsSitAtTheirOffsets) {
    CharacterRecord c = SampleHero();
    std::string b = EncodeCharacterRecord(c);
    // The layout is a 40-byte name and a length byte, then 10000 four-byte portrait cells from 41
    // to 40041. After them come money, a 100-byte talk line with its length byte, and eight stats
    // from 40146. Three 65- or 57-byte equipment records follow, then ten 54-byte magic slots from
    // 40365 to 40905.
    ASSERT_EQ(b.size(), 40905u);
    EXPECT_EQ(b.substr(0, 40), EncodeShiftJis("アイウエオカキクケコサシスセソタチツテト"));
    EXPECT_EQ(static_cast<unsigned char>(b[40]), 20);  // name length in characters
    EXPECT_EQ(LongAt(b, 41), 0);                        // portrait (0, 0)
    EXPECT_EQ(LongAt(b, 41 + 4), 1000);                 // portrait (1, 0): x runs fastest
    EXPECT_EQ(LongAt(b, 41 + 4 * 100), 1);              // portrait (0, 1)
    EXPECT_EQ(LongAt(b, 40041), 123456);                // money
    EXPECT_EQ(b.substr(40045, 10), EncodeShiftJis("「・・・」"));
    EXPECT_EQ(b.substr(40055, 90), std::string(90, ' '));  // blank-padded talk line
    // The talk line is five characters, ten bytes, so its length byte reads 5.
    EXPECT_EQ(static_cast<unsigned char>(b[40145]), 5);
    const std::pair<std::size_t, Long> longs[] = {{40146, 40}, {40150, 30}, {40154, 2}, {40158, 1},
                                                  {40162, 11}, {40166, 12}, {40170, 13}, {40174, -14}};
    for (auto [off, v] : longs) EXPECT_EQ(LongAt(b, off), v) << off;
    EXPECT_EQ(b.substr(40178, 4), EncodeShiftJis("木刀"));      // right hand first
    // A weapon's numbers start after its 40-byte name and length byte at 41; its sixth value, at
    // 41 + 20, is the price.
    EXPECT_EQ(LongAt(b, 40178 + 41), 10);                        // its attack
    EXPECT_EQ(LongAt(b, 40178 + 41 + 20), 30);                   // its price
    EXPECT_EQ(b.substr(40243, 8), EncodeShiftJis("小さな盾"));  // left hand
    EXPECT_EQ(b.substr(40308, 8), EncodeShiftJis("ジャージ"));  // armour
    EXPECT_EQ(LongAt(b, 40308 + 41 + 8), 8);                     // required stamina
    EXPECT_EQ(b.substr(40365, 10), EncodeShiftJis("デルタの矢"));  // magic slot 1
    // A magic slot holds the 4-byte cost at 41, the one-byte effect kind at 45, then power at 46
    // and price at 50, 54 bytes in all.
    EXPECT_EQ(static_cast<unsigned char>(b[40365 + 45]), 1);        // its effect kind
    const std::size_t slot10 = 40365 + 9 * 54;
    EXPECT_EQ(b.substr(slot10, 8), EncodeShiftJis("ローの鏡"));
    EXPECT_EQ(LongAt(b, slot10 + 50), 10000);  // last field: price, ending at 40905
}

TEST(CharacterFile, RoundTripKeepsEveryValue) {
    CharacterRecord c = SampleHero();
    auto back = DecodeCharacterRecord(EncodeCharacterRecord(c));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, c);
    EXPECT_EQ(TrimText(back->name), "アイウエオカキクケコサシスセソタチツテト");
    EXPECT_EQ(back->name.length, 20);
}

TEST(CharacterFile, WrongSizesAreRefusedWithAReason) {
    std::string good = EncodeCharacterRecord(SampleHero());
    // One byte short or long is refused as firmly as an empty or tiny buffer, and each refusal
    // fills in the error text.
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{40}, std::size_t{40904}, std::size_t{40906}}) {
        std::string bytes = good;
        bytes.resize(size, 'x');
        std::string error;
        EXPECT_FALSE(DecodeCharacterRecord(bytes, &error).has_value()) << size;
        EXPECT_FALSE(error.empty());
    }
    // A reader over only 100 bytes cannot complete a record; the read fails and the reader reports
    // its failed state.
    ByteReader shortReader(std::string_view(good).substr(0, 100));
    CharacterRecord c;
    EXPECT_FALSE(ReadCharacterRecord(shortReader, c));
    EXPECT_FALSE(shortReader.ok());
}

TEST(CharacterFile, GarbageOfTheRightSizeLoadsSafely) {
    std::string bytes(40905, '\xFF');
    auto c = DecodeCharacterRecord(bytes);
    ASSERT_TRUE(c.has_value());
    // 0xFF is no character of the code page; 255 exceeds the field, so the
    // whole field reads back.
    EXPECT_EQ(c->name.length, 255);
    // All 40 name bytes are 0xFF, and each decodes to U+FFFD.
    EXPECT_EQ(ToUtf32(TrimText(c->name)), std::u32string(40, U'\uFFFD'));
    // Four 0xFF bytes read as -1.
    EXPECT_EQ(c->money, -1);
    // Saving it again gives a record of the same size.
    EXPECT_EQ(EncodeCharacterRecord(*c).size(), 40905u);
}

TEST(CharacterFile, LengthByteLargerThanTheFieldReadsTheWholeField) {
    CharacterRecord c = SampleHero();
    c.name = SetTextField("ab");
    std::string b = EncodeCharacterRecord(c);
    // A length byte of 200 exceeds the 40-byte field, so the whole field comes back, "ab" plus 38
    // padding blanks.
    b[40] = static_cast<char>(200);
    auto back = DecodeCharacterRecord(b);
    ASSERT_TRUE(back);
    EXPECT_EQ(TrimText(back->name), "ab" + std::string(38, ' '));
}

TEST(CharacterFile, UnencodableTextIsStoredAsQuestionMarks) {
    CharacterRecord c = SampleHero();
    // 'é' has no Shift JIS form and is stored as '?'.
    c.name = SetTextField("Zoé");
    auto back = DecodeCharacterRecord(EncodeCharacterRecord(c));
    ASSERT_TRUE(back);
    EXPECT_EQ(TrimText(back->name), "Zo?");
}

TEST(Records, SetTextFieldPadsCutsAndCounts) {
    TextField f = SetTextField("モンタナ");
    EXPECT_EQ(f.length, 4);
    // The text is padded to 40 characters, while length still records the 4 characters given.
    EXPECT_EQ(CharCount(f.text), 40u);
    EXPECT_EQ(TrimText(f), "モンタナ");
    EXPECT_EQ(TrimText(SetTextField("")), "");
    std::string fifty(50, 'x');
    TextField cut = SetTextField(fifty);
    EXPECT_EQ(cut.length, 50);               // counts the whole string...
    EXPECT_EQ(TrimText(cut), std::string(40, 'x'));  // ...but holds 40 characters
    // The long text field holds all 50 characters that the 40-character field cut.
    LongTextField t = SetLongText(fifty);
    EXPECT_EQ(TrimLongText(t), fifty);
}

TEST(Records, InitialisersEmptyInPlace) {
    CharacterRecord c = SampleHero();
    ClearWeapon(c.rightHand);
    ClearArmour(c.armour);
    ClearMagic(c.Magic(1));
    EXPECT_EQ(c.rightHand, WeaponRecord{});
    EXPECT_EQ(c.armour, ArmourRecord{});
    EXPECT_EQ(TrimText(c.Magic(1).name), "");
    Combatant k;
    k.spirit = 1; k.swordArt = 2; k.barrier = 2; k.reflect = 1; k.sleepDepth = 9; k.guarding = 1;
    // Clearing zeroes spirit, swordArt, barrier, reflect and sleepDepth but leaves guarding
    // untouched.
    ClearBattleState(k);
    EXPECT_EQ(k.spirit + k.swordArt + k.barrier + k.reflect, 0);
    EXPECT_EQ(k.sleepDepth, 0);
    EXPECT_EQ(k.guarding, 1);  // guarding is the battle's own business
    // Magic slots run 1 to 10; either side throws GameError.
    EXPECT_THROW(c.Magic(0), GameError);
    EXPECT_THROW(c.Magic(11), GameError);
}

}  // namespace
}  // namespace ostrel
