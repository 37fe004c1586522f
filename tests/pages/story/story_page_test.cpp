// The story page played as a player plays it: the door, the baptist's fee,
// both endings with their choices, the afterword and the pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/records.h"
#include "pages/form/navigation.h"
#include "pages/story/story_page.h"
#include "pages/town/main_page.h"
#include "persist/report.h"
#include "story/story_text.h"
#include "tests/support/game_fixture.h"

namespace ostrel {
namespace {

using testing::GameFixture;

class StoryTest : public GameFixture {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("ostrel-story-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        host.folder = folder.string();
        GameFixture::SetUp();
        NewGame("アルス");
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The hero on a cell with its boss beaten, in the town.
    void At(Byte east, Byte north) {
        game().heroProgress = {east, north, 1};
        ShowTownNow();
    }
    void ShowTownNow() { app.Get<MainPage>().ShowTown(); }
    bool ButtonsLeft() {
        return C("ComStory1").visible || C("ComStory2(0)").visible || C("ComStory2(1)").visible;
    }
    std::string Afterword() {
        std::ifstream in(folder / "あとがき.txt", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    int Boxes(const std::string& title) {
        int n = 0;
        for (const auto& b : host.boxes) n += b.title == title;
        return n;
    }

    std::filesystem::path folder;
};

TEST_F(StoryTest, TheDoorLetsOnlyItsNameThrough) {
    struct Case {
        const char* name;
        std::vector<int> answers;
        Progress after;
    } cases[] = {
        {"exyxw", {0}, {6, 6, 0}},   // through to the hidden stage
        {"exyxw", {1}, {6, 5, 1}},   // "no": home, nothing changed
        {"exyxwx", {0}, {6, 5, 1}},  // the wrong name
        {"アルス", {0}, {6, 5, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.answers[0] ? " no" : " yes"));
        game().hero.name = SetTextField(c.name);
        At(6, 5);
        ASSERT_EQ(C("ComMain09").caption, "ドア");
        app.Dispatch("ComMain09", Event::Click);
        EXPECT_EQ(C("LabStory").caption, "そこにドアがあった。");
        EXPECT_EQ(C("ImgStory").picture, C("ImgDoor").picture);
        ReadScene(c.answers);
        EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageMain"});
        EXPECT_EQ(game().heroProgress, c.after);
        if (c.after.east == 6 && c.after.north == 6) {
            EXPECT_EQ(C("LabMain1").caption.rfind("StageAnother", 0), 0u);
            EXPECT_EQ(C("ComMain08").caption, "穴");
            EXPECT_TRUE(C("ComMain07").visible);
        }
    }
}

TEST_F(StoryTest, TheBaptistRefusesAHeroShortOfMoney) {
    game().hero.money = 9999;
    At(6, 6);
    ASSERT_TRUE(C("ComMain11").visible);
    app.Dispatch("ComMain11", Event::Click);
    ASSERT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageStory"});
    while (C("ComStory1").visible) app.Dispatch("ComStory1", Event::Click);
    EXPECT_EQ(C("LabStory").caption, StoryText(218));
    app.Dispatch("ComStory2(0)", Event::Click);
    EXPECT_EQ(C("LabStory").caption, StoryText("230 poor"));
    app.Dispatch("ComStory1", Event::Click);
    EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageMain"});
    EXPECT_EQ(game().hero.money, 9999);
}

TEST_F(StoryTest, TheBaptismTakesTenThousandAndExportsTheHero) {
    game().hero.money = 10000;
    At(6, 6);
    app.Dispatch("ComMain11", Event::Click);
    while (C("ComStory1").visible) app.Dispatch("ComStory1", Event::Click);
    app.Dispatch("ComStory2(0)", Event::Click);  // "yes" to the price
    EXPECT_EQ(C("LabStory").caption, StoryText(230));
    app.Dispatch("ComStory1", Event::Click);
    EXPECT_EQ(game().hero.money, 0);
    // On to the dream, where the hero answers back on the talk page.
    while (C("PageStory").visible) app.Dispatch("ComStory1", Event::Click);
    ASSERT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageTalk"});
    EXPECT_EQ(C("ImgStory").picture, C("ImgS(0)").picture);
    app.Type("TxtTalk", "「来るなら来い」");
    app.Dispatch("ComTalk", Event::Click);
    EXPECT_EQ(TrimLongText(game().hero.talkLine), "「来るなら来い」");
    EXPECT_TRUE(std::filesystem::exists(folder / "rak.dat"));
    EXPECT_EQ(Boxes("オストレル"), 1);  // "フォルダに『rak.dat』を出力しました。"
    ASSERT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageStory"});
    EXPECT_EQ(C("LabStory").caption, StoryText(242));
    app.Dispatch("ComStory1", Event::Click);
    EXPECT_EQ(C("LabStory").caption, StoryText(243));
    ReadScene();
    EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageMain"});
    EXPECT_EQ(game().hero.money, 0);
}

TEST_F(StoryTest, EndingsByTheirChoices) {
    struct Case {
        Long start;
        std::vector<int> answers;
        bool over;  // the game ends on the page with no button
        const char* last;
    } cases[] = {
        {1001, {0}, true, "（おしまい）"},                  // a happy end
        {1001, {1, 0}, true, "（おしまい）"},               // an unhappy one
        {1001, {1, 1}, false, nullptr},                   // not over: home
        {2001, {0, 0}, true, "・・・よかったね。（おしまい）"},  // gone with the dead
        {2001, {1, 0}, true, "・・・よかったね。（おしまい）"},
        {2001, {0, 1}, false, nullptr},                   // the fight goes on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        At(6, 5);
        StartStory(app, c.start);
        ReadScene(c.answers);
        if (c.over) {
            EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageStory"});
            EXPECT_FALSE(ButtonsLeft());
            EXPECT_EQ(C("LabStory").caption, c.last);
        } else {
            EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageMain"});
        }
    }
}

TEST_F(StoryTest, TheAfterwordIsWrittenEachTimeAndTheGameGoesOn) {
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        std::filesystem::remove(folder / "あとがき.txt");
        At(6, 5);
        StartStory(app, 2001);
        ReadScene({0, 1});
        EXPECT_EQ(Afterword(), AfterwordFileBytes(AfterwordText()));
        EXPECT_EQ(Boxes("クリア"), time);
        EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageMain"});
    }
}

TEST_F(StoryTest, AnAfterwordThatCannotBeWrittenStillLeadsHome) {
    host.folder = (folder / "missing").string();
    At(5, 6);
    StartStory(app, 1001);
    ReadScene({1, 1});
    EXPECT_EQ(Boxes("クリア"), 0);
    ASSERT_FALSE(host.boxes.empty());
    EXPECT_EQ(host.boxes.back().icon, MsgIcon::Critical);
    EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageMain"});
}

// A step whose rule fails (the fee taken from money no Long can lower by
// it, only from an edited save) ends the scene: the next click goes home
// rather than failing again.
TEST_F(StoryTest, AStepThatFailsEndsTheScene) {
    At(6, 6);
    game().hero.money = 10000;
    StartStory(app, 230);  // enough money: the fee is taken at the next step
    game().hero.money = -2147483647;  // taking it now leaves the Long range
    host.boxes.clear();
    app.Dispatch("ComStory1", Event::Click);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, UnexpectedErrorText(kErrOverflow));
    EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageStory"});
    app.Dispatch("ComStory1", Event::Click);
    EXPECT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageMain"});
    EXPECT_EQ(game().hero.money, -2147483647);
}

TEST_F(StoryTest, PicturesComeAndGo) {
    const Picture baptist = Picture::Blank(160, 160, RGB(1, 2, 3));
    host.pictures[host.folder + "/cg/洗礼屋.bmp"] = baptist;
    game().hero.money = 50000;
    At(6, 6);
    app.Dispatch("ComMain11", Event::Click);
    EXPECT_EQ(C("ImgStory").picture, baptist);
    // A missing picture leaves the picture empty and the scene goes on.
    StartStory(app, 1001);
    EXPECT_TRUE(C("ImgStory").picture.empty());
    EXPECT_FALSE(C("LabStory").caption.empty());
}

}  // namespace
}  // namespace ostrel
