/*
 * Tests the page where the hero chooses a talk line during the baptism scene. The fixture starts a
 * new game, shows the story page and calls AskTalkLine, which leaves only the talk page in front.
 * Typing into TxtTalk is checked against the fifty-character cap and against characters rak.dat
 * cannot hold. Each rejection shows its own box and trims the caption, and the preview label
 * follows the name and the line. OK stores the line, exports the hero to rak.dat in host.folder
 * and returns to the story page, even when the export fails.
 */
#include "pages/form/navigation.h"
#include "pages/story/talk_page.h"

#include <gtest/gtest.h>

#include <string>

#include "core/records.h"
#include "core/text.h"
#include "pages/form/form1.h"
#include "persist/save_file.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_folder.h"

namespace ostrel {
namespace {

using testing::ReadAll;
using testing::TempFolder;
using Pages = std::vector<std::string>;

// Builds test input by joining n copies of s, so n of zero or less gives "". For example,
// Repeat("羅刹", 30) is 60 characters, which the cap trims to Repeat("羅刹", 25).
std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

class Talk : public testing::GameFixture {
protected:
    // dir is a member, so it exists before the constructor body runs. Setting host.folder here,
    // before SetUp calls GameFixture::SetUp, means the new game writes into the temporary folder
    // from the start.
    Talk() { host.folder = dir.str(); }
    void SetUp() override {
        GameFixture::SetUp();
        NewGame("ユウシャ");
        // The baptism scene has reached its question.
        app.ShowOnly("PageStory");
        // Asked from the story page, as the baptism scene asks it, so the talk page replaces the
        // story page.
        AskTalkLine(app);
    }
    std::string Preview() { return C("LabTalk2").caption; }
    // The filter accepts every kind byte, so the file's kind is checked by the test itself rather
    // than rejected while reading.
    SaveFileRead Exported() { return ReadSaveFile(dir / "rak.dat", [](Byte) { return true; }); }

    TempFolder dir;
};

TEST_F(Talk, TheQuestionOverTheStoryWithTheLineSoFar) {
    EXPECT_EQ(app.form.VisiblePages(), Pages{"PageTalk"});
    EXPECT_EQ(C("LabTalk1").caption, "立ち向かう者に何を言う？");
    EXPECT_EQ(C("TxtTalk").caption, "「・・・」");  // a new hero's line
    // The preview is the hero's name, a "\r", then the line as it stands in TxtTalk.
    EXPECT_EQ(Preview(), "ユウシャ\r「・・・」");
    EXPECT_EQ(C("ComTalk").caption, "OK");
    EXPECT_TRUE(host.boxes.empty());

    // Asked again, it starts from the line the hero has now.
    game().hero.talkLine = SetLongText("来い");
    // Put the story page back in front before asking again, so each ask starts from the same state
    // as the scene.
    app.ShowOnly("PageStory");
    AskTalkLine(app);
    EXPECT_EQ(C("TxtTalk").caption, "来い");
    EXPECT_EQ(Preview(), "ユウシャ\r来い");
}

TEST_F(Talk, FiftyCharactersAndNoMore) {
    struct Case {
        const char* what;
        std::string typed;
        std::string kept;
        std::vector<std::string> boxes;
    } cases[] = {
        {"50 full-width characters", Repeat("あ", 50), Repeat("あ", 50), {}},
        {"51", Repeat("あ", 51), Repeat("あ", 50), {"50文字までです。"}},
        {"60 pasted at once", Repeat("羅刹", 30), Repeat("羅刹", 25), {"50文字までです。"}},
        {"50 half-width", Repeat("a", 50), Repeat("a", 50), {}},
        {"empty", "", "", {}},
        {"a character rak.dat cannot hold", "来いé", "来い", {"「é」はセリフに使えない文字です。"}},
        {"both", "é" + Repeat("い", 51), Repeat("い", 50), {"「é」はセリフに使えない文字です。", "50文字までです。"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the comparison at the end sees only the boxes from this case's
        // typing.
        host.boxes.clear();
        app.Type("TxtTalk", c.typed);
        EXPECT_EQ(C("TxtTalk").caption, c.kept);
        EXPECT_EQ(Preview(), "ユウシャ\r" + c.kept);
        std::vector<std::string> texts;
        for (const auto& b : host.boxes) {
            texts.push_back(b.text);
            EXPECT_EQ(b.title, "オストレル");
            EXPECT_EQ(b.icon, MsgIcon::None);
        }
        EXPECT_EQ(texts, c.boxes);
        if (!c.boxes.empty()) {
            // The caret goes to the character count of the kept text, not its byte count. With 50
            // full-width characters it is 50.
            EXPECT_EQ(C("TxtTalk").selStart, static_cast<int>(CharCount(c.kept)));  // the caret at the end
        }
    }
}

TEST_F(Talk, OkStoresTheLineExportsTheHeroAndGoesBackToTheStory) {
    // A line of exactly fifty full-width characters and an empty line both pass through to the
    // hero and the file unchanged.
    for (const std::string& line : {Repeat("羅", 50), std::string("")}) {
        SCOPED_TRACE(line);
        host.boxes.clear();
        app.ShowOnly("PageStory");
        AskTalkLine(app);
        app.Type("TxtTalk", line);
        app.Dispatch("ComTalk", Event::Click);
        EXPECT_EQ(TrimLongText(game().hero.talkLine), line);
        ASSERT_EQ(host.boxes.size(), 1u);
        // The sentence, and on a line of its own where the file is.
        EXPECT_EQ(host.boxes[0].text, "フォルダに『rak.dat』を出力しました。\r" + dir / "rak.dat");
        EXPECT_EQ(app.form.VisiblePages(), Pages{"PageStory"});
        // The line travels in rak.dat: 50 full-width characters fill its 100 bytes.
        const SaveFileRead r = Exported();
        ASSERT_EQ(r.status, SaveRead::Loaded);
        EXPECT_EQ(r.file.kind, kKindExported);
        // The exported record matches the hero as a whole, talk line included, and the progress is
        // exported with it.
        EXPECT_TRUE(r.file.character == game().hero);
        EXPECT_EQ(TrimLongText(r.file.character.talkLine), line);
        EXPECT_EQ(r.file.progress, game().heroProgress);
    }
}

TEST_F(Talk, AnExportThatFailsShowsTheErrorAndTheStoryGoesOn) {
    // A folder that does not exist makes the export fail with the file-access error. The line is
    // still stored on the hero, and the scene returns to the story page.
    host.folder = dir / "missing";
    app.Type("TxtTalk", "来い");
    app.Dispatch("ComTalk", Event::Click);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, UnexpectedErrorText(kErrFileAccess));
    EXPECT_EQ(TrimLongText(game().hero.talkLine), "来い");
    EXPECT_EQ(app.form.VisiblePages(), Pages{"PageStory"});
}

}  // namespace
}  // namespace ostrel
