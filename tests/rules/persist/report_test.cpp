/*
 * Tests the text report and the afterword file. ReportText lays out the hero's name, HP, MP,
 * hands, body, money and stage as CR LF lines. WriteReport writes that text in Shift-JIS with one
 * more CR LF, replacing any longer file that was there. A failed write returns a FileWrite that
 * tests false and carries an error text. AfterwordFileBytes turns each line end into CR LF and
 * adds one more, and WriteAfterword writes those bytes afresh on every call.
 */
#include "persist/report.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/text.h"
#include "persist/program_folder.h"
#include "support/sample_hero.h"
#include "support/temp_folder.h"

namespace ostrel {
namespace {

using testing::ReadAll;
using testing::SampleHero;
using testing::TempFolder;
using testing::WriteAll;

// Closes every line, the last one included, with CR LF: {"a","b"} gives "a\r\nb\r\n".
std::string Lines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\r\n";
    return text;
}

TEST(Report, EveryLineByStage) {
    CharacterRecord hero = SampleHero();
    hero.money = 4321;
    // The stage line follows the position: (6,6) gives Another, (5,6) and (6,5) give Last, and
    // other cells get numbers, such as (1,1) giving 1, (2,3) giving 4 and (4,6) giving 9.
    struct Case { Byte east, north; const char* stage; } cases[] = {
        {6, 6, "Stage：Another"}, {5, 6, "Stage：Last"}, {6, 5, "Stage：Last"},
        {2, 3, "Stage：4"},       {1, 1, "Stage：1"},    {4, 6, "Stage：9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReportText(hero, Progress{c.east, c.north, 0}),
                  Lines({"●オストレルレポート", "アルス", "ＨＰ：40", "ＭＰ：5", "右手：木刀", "左手：小さな盾",
                         "体  ：ジャージ", "所持金：4321＄", c.stage, "", "（ランキングは行っておりません。）"}))
            << c.stage;
    }
}

TEST(Report, EmptyHandsAndBodyLeaveNothingAfterTheColon) {
    CharacterRecord hero = SampleHero();
    ClearWeapon(hero.rightHand);
    ClearWeapon(hero.leftHand);
    ClearArmour(hero.armour);
    const std::string text = ReportText(hero, Progress{1, 1, 0});
    // The three lines follow one another with nothing after each colon.
    EXPECT_NE(text.find("\r\n右手：\r\n左手：\r\n体  ：\r\n"), std::string::npos) << text;
}

TEST(Report, TheFileIsShiftJisAndEndsWithTwoLineEnds) {
    TempFolder dir;
    WriteAll(dir / kReportFileName, std::string(5000, 'o'));  // an older, longer report
    const CharacterRecord hero = SampleHero();
    const Progress p{2, 3, 0};
    ASSERT_TRUE(WriteReport(dir.str(), hero, p));
    const std::string bytes = ReadAll(dir / kReportFileName);
    // The whole file equals the encoded report plus one more CR LF, so none of the 5000 bytes
    // written before remain.
    EXPECT_EQ(bytes, EncodeShiftJis(ReportText(hero, p)) + "\r\n");
    EXPECT_EQ(bytes.substr(0, 2), "\x81\x9c");  // ● in Shift-JIS
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes.substr(bytes.size() - 4), "\r\n\r\n");
    // Twelve line ends: each of the eleven report lines is closed by CR LF, and one more is added.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 12);
    EXPECT_EQ(DecodeShiftJis(bytes), ReportText(hero, p) + "\r\n");
}

TEST(Report, AFailedReportSaysWhy) {
    TempFolder dir;
    // The folder "missing" was never made, so the write has nowhere to go and must fail.
    FileWrite w = WriteReport(dir / "missing", SampleHero(), Progress{1, 1, 0});
    EXPECT_FALSE(w);
    EXPECT_FALSE(w.error.empty());
}

TEST(Afterword, LinesEndInCrLfAndOneMoreFollows) {
    struct Case { const char* text; std::string bytes; } cases[] = {
        {"あとがきです。\n\n●このゲーム\n", EncodeShiftJis("あとがきです。\r\n\r\n●このゲーム\r\n\r\n")},
        {"a\r\nb\r\n", "a\r\nb\r\n\r\n"},
        {"", "\r\n"},
    };
    // LF becomes CR LF and an existing CR LF is not doubled. Even empty text gives one CR LF.
    for (const auto& c : cases) EXPECT_EQ(AfterwordFileBytes(c.text), c.bytes) << c.text;
    TempFolder dir;
    ASSERT_TRUE(WriteAfterword(dir.str(), "a\nb\n"));
    EXPECT_EQ(ReadAll(dir / kAfterwordFileName), "a\r\nb\r\n\r\n");
    ASSERT_TRUE(WriteAfterword(dir.str(), "c\n"));  // written again each time
    EXPECT_EQ(ReadAll(dir / kAfterwordFileName), "c\r\n\r\n");
}

TEST(Afterword, TheStorysTextFitsTheCodePage) {
    const std::string text = ReadAll(std::string(OSTREL_SOURCE_DIR) + "/content/story/afterword.txt");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(FirstUnencodable(text), "");
    const std::string bytes = AfterwordFileBytes(text);
    // The bytes hold one line end more than the text, the one added at the end.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n') + 1, std::count(bytes.begin(), bytes.end(), '\n'));
    // The last six bytes decode to three CR LFs, so the story text ends in at least two line ends
    // before the added one.
    EXPECT_EQ(DecodeShiftJis(bytes.substr(bytes.size() - 6)), "\r\n\r\n\r\n");
}

}  // namespace
}  // namespace ostrel
