#include <gtest/gtest.h>

#include "core/text.h"

namespace ostrel {
namespace {

TEST(Text, CountsCharactersNotBytes) {
    EXPECT_EQ(CharCount("ａｂｃ"), 3u);
    EXPECT_EQ(CharCount("abc"), 3u);
    EXPECT_EQ(LeftChars("モンタナ", 2), "モン");
    EXPECT_EQ(PadChars("ア", 3), "ア  ");
    EXPECT_EQ(PadChars("アイウ", 2), "アイ");
}

TEST(Text, InvalidUtf8BecomesReplacementCharacters) {
    EXPECT_EQ(ToUtf32(std::string("a\xE3\x81", 3)), U"a\uFFFD\uFFFD");  // one per byte
    EXPECT_EQ(ToUtf32(std::string("\xFF" "b", 2)), U"\uFFFDb");
    EXPECT_EQ(ToUtf32(std::string("\xC0\x80", 2)), U"\uFFFD");  // overlong
}

TEST(ShiftJis, EncodesAndDecodesTheGamesCharacters) {
    struct Case { const char* text; const char* bytes; } cases[] = {
        {"ＭＳ Ｐゴシック", "\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E"},
        {"ｱ", "\xB1"},                     // half-width katakana: one byte
        {"～", "\x81\x60"},                // the code page's wave dash
        {"･", "\xA5"},                      // half-width middle dot of a place text
        {"abc 123", "abc 123"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeShiftJis(c.text), c.bytes) << c.text;
        EXPECT_EQ(DecodeShiftJis(c.bytes), c.text) << c.text;
    }
}

TEST(ShiftJis, UnencodableCharactersBecomeOneQuestionMarkAndAreReported) {
    EXPECT_EQ(EncodeShiftJis("aéb"), "a?b");
    EXPECT_EQ(EncodeShiftJis("😀"), "?");
    EXPECT_EQ(FirstUnencodable("アéイ😀"), "é");
    EXPECT_EQ(FirstUnencodable("アイウ漢字"), "");
}

TEST(ShiftJis, FixedWidthNeverSplitsADoubleByteCharacter) {
    // 19 half-width + 2 full-width = 23 bytes; a width of 20 keeps only the
    // first 19 bytes and pads with one blank.
    std::string s = std::string(19, 'a') + "アイ";
    std::string out = EncodeShiftJisFixed(s, 20);
    EXPECT_EQ(out.size(), 20u);
    EXPECT_EQ(out, std::string(19, 'a') + " ");
    EXPECT_EQ(EncodeShiftJisFixed("", 4), "    ");
}

TEST(ShiftJis, InvalidBytesDecodeToReplacementCharacters) {
    struct Case { std::string bytes; std::u32string text; } cases[] = {
        {std::string("\x82", 1), U"\uFFFD"},                 // lead byte at the end
        {std::string("\x82\x20", 2), U"\uFFFD "},            // lead byte without a trail byte
        {std::string("\x80\xA0\xFD\xFE\xFF", 5), U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {std::string("\x85\x40", 2), U"\uFFFD"},             // unassigned pair
        {std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
    };
    for (const auto& c : cases) EXPECT_EQ(ToUtf32(DecodeShiftJis(c.bytes)), c.text);
}

}  // namespace
}  // namespace ostrel
