/*
 * Tests of the town screen per cell of the map: the travel buttons' captions and where they lead,
 * the place label and background grey, the boss that must be beaten first, the late-game buttons,
 * the opponent pictures, the door and window stories, and the hole that strips the hero. Each test
 * moves the hero with At, which writes the progress record and redraws the town, then drives the
 * app by dispatching clicks. Results are read back from control captions and visibility, from the
 * host's beeps, message boxes and pictures, and from the progress record. Values queued with
 * random.Then are used, in order, by the next random rolls.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/records.h"
#include "pages/form/navigation.h"
#include "pages/story/story_page.h"
#include "pages/town/main_page.h"
#include "story/script.h"
#include "story/story_text.h"
#include "tests/support/game_fixture.h"
#include "world/stage.h"

namespace ostrel {
namespace {

using testing::GameFixture;

// Each test starts from a new game for the hero "アルス".
class StageTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        NewGame("アルス");
    }
    // Puts the hero on a cell with `wins` boss victories and redraws the town.
    void At(int east, int north, int wins = 1) {
        // The progress fields are Byte, hence the casts; the default of one win means the cell's
        // boss is already beaten, so the travel buttons are the ones shown.
        game().heroProgress = {static_cast<Byte>(east), static_cast<Byte>(north), static_cast<Byte>(wins)};
        // The redraw is called directly rather than reached through a click.
        app.Get<MainPage>().ステージ画面を設定せよ();
    }
};

TEST_F(StageTest, TravelCaptionsByCell) {
    // The edge at 5 is a wall in that direction except at cell 55; row and column 6 hold doors,
    // the window and the hole instead of plain ways on.
    struct Case { int east, north; const char* toEast; const char* toNorth; } cases[] = {
        {1, 1, "東へ", "北へ"}, {1, 5, "東へ", "壁"}, {5, 1, "壁", "北へ"}, {5, 4, "壁", "北へ"},
        {4, 5, "東へ", "壁"},   {5, 5, "東へ", "北へ"},  // stage 9 opens both ways
        {6, 5, "壁", "ドア"},   {5, 6, "ドア", "壁"},   {6, 6, "穴", "窓"},
    };
    for (const auto& c : cases) {
        At(c.east, c.north);
        // Streaming east then north prints the cell as two digits, e.g. 15, in a failure message.
        EXPECT_EQ(C("ComMain08").caption, c.toEast) << c.east << c.north;
        EXPECT_EQ(C("ComMain09").caption, c.toNorth) << c.east << c.north;
    }
}

// The town is redrawn picture by picture: one that cannot be loaded is
// reported once the others are drawn, and the town stands with its buttons.
TEST_F(StageTest, APictureThatCannotBeLoadedLeavesTheOthersDrawn) {
    // Each file is filled with its own red value i, so a picture's first pixel tells which file it
    // came from.
    const char* files[] = {"フェアリー", "はこ", "カザフォイル", "石碑", "がいこつ", "リジェカ"};
    for (int i = 0; i < 6; ++i)
        host.pictures[host.folder + "/cg/" + files[i] + ".bmp"] = Picture::Blank(4, 4, RGB(i, 1, 1));
    // At cell 21 the image slot ImgS(6) takes the file of index 2.
    At(2, 1);
    EXPECT_EQ(C("ImgS(6)").picture.At(0, 0), RGB(2, 1, 1));
    // A file marked too big fails to load.
    host.tooBig.insert(host.folder + "/cg/がいこつ.bmp");
    // Cell 11 with no wins; leaving the town and coming back from the inn redraws it.
    game().heroProgress = {1, 1, 0};
    app.Dispatch("ComMain02", Event::Click);
    // Cleared so that only the redraw's message is counted.
    host.boxes.clear();
    app.Dispatch("ComINN2", Event::Click);  // back to the town, redrawn for cell 11
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, UnexpectedErrorText(7));
    EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageMain"});
    // Cell 11 takes 石碑 into ImgS(4), がいこつ into ImgS(5) and リジェカ into ImgS(6); the failed one
    // leaves its slot empty while the later one is still drawn.
    EXPECT_EQ(C("ImgS(4)").picture.At(0, 0), RGB(3, 1, 1));
    EXPECT_TRUE(C("ImgS(5)").picture.empty());
    EXPECT_EQ(C("ImgS(6)").picture.At(0, 0), RGB(5, 1, 1));
    EXPECT_EQ(C("LabMain1").caption, "Stage1  恋人が死んだ。君は街を去る。");
    EXPECT_TRUE(C("ComMain07").visible);
}

TEST_F(StageTest, PlaceLabelAndGrey) {
    // The stage is east + north - 1, and the grey falls by 25 a stage from 230: stage 3 gives 180,
    // stage 5 gives 130, stage 10 gives 5; stage 11 is white.
    struct Case { int east, north; int grey; std::string place; } cases[] = {
        {1, 1, 230, "Stage1  恋人が死んだ。君は街を去る。"},
        {2, 2, 180, "Stage3  ふらふら森を彷徨う。木々は何も語らない。"},
        {3, 3, 130, "Stage5  君が立っているこの場所こそが、世界の中心だと知った。"},
        {6, 5, 5, "StageLast  死んでも誰にも泣いてもらえない人たちのために"},
        {6, 6, 255, "StageAnother  オストレル。終わらない詩を刻む――――"},
    };
    for (const auto& c : cases) {
        At(c.east, c.north);
        EXPECT_EQ(C("PageMain").backColor, RGB(c.grey, c.grey, c.grey)) << c.place;
        EXPECT_EQ(C("LabMain1").caption, c.place);
    }
    // A cell off the road, such as 61, has an empty title.
    EXPECT_EQ(StageTitle(Progress{5, 6, 0}), "墓場にて神聖なのは骨ではなく、石に刻まれた記憶･･････");
    EXPECT_EQ(StageTitle(Progress{6, 1, 0}), "");
}

TEST_F(StageTest, BossFirstThenTheWayOn) {
    // With no wins only the boss button is offered.
    At(1, 5, 0);
    EXPECT_TRUE(C("ComMain07").visible);
    EXPECT_FALSE(C("ComMain08").visible);
    EXPECT_FALSE(C("ComMain09").visible);
    At(1, 5, 1);
    EXPECT_FALSE(C("ComMain07").visible);
    EXPECT_TRUE(C("ComMain08").visible);
    // North is the wall: a beep and nothing else.
    app.Dispatch("ComMain09", Event::Click);
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(game().heroProgress, (Progress{1, 5, 1}));
    // East moves on to cell 25, stage 6, where the boss waits again.
    app.Dispatch("ComMain08", Event::Click);
    EXPECT_EQ(game().heroProgress, (Progress{2, 5, 0}));
    EXPECT_EQ(C("LabMain1").caption, "Stage6  あきらめよりさらに深い覚悟、針の山をも越えて！");
    EXPECT_TRUE(C("ComMain07").visible);
    EXPECT_FALSE(C("ComMain08").visible);
    EXPECT_FALSE(C("ComMain09").visible);
}

TEST_F(StageTest, LateGameButtons) {
    // On cell 66 the late buttons show with no wins; on 65 only after its boss.
    At(6, 6, 0);
    EXPECT_TRUE(C("ComMain11").visible);
    EXPECT_TRUE(C("ComMain12").visible);
    EXPECT_TRUE(C("ComMain07").visible);
    At(6, 6, 3);
    EXPECT_TRUE(C("ComMain07").visible);  // the last boss can be fought again and again
    At(6, 5, 0);
    EXPECT_FALSE(C("ComMain11").visible);
    EXPECT_FALSE(C("ComMain12").visible);
    At(6, 5, 1);
    EXPECT_TRUE(C("ComMain11").visible);
    EXPECT_TRUE(C("ComMain12").visible);
    At(5, 5, 1);
    EXPECT_FALSE(C("ComMain11").visible);
}

TEST_F(StageTest, OpponentPicturesOfTheCell) {
    // Only these three files exist, sized 160 by 160.
    host.pictures[host.folder + "/cg/石碑.bmp"] = Picture::Blank(160, 160, RGB(1, 1, 1));
    host.pictures[host.folder + "/cg/がいこつ.bmp"] = Picture::Blank(160, 160, RGB(2, 2, 2));
    host.pictures[host.folder + "/cg/リジェカ.bmp"] = Picture::Blank(160, 160, RGB(3, 3, 3));
    At(1, 1);
    EXPECT_EQ(C("ImgS(4)").picture.At(0, 0), RGB(1, 1, 1));
    EXPECT_EQ(C("ImgS(5)").picture.At(0, 0), RGB(2, 2, 2));
    EXPECT_EQ(C("ImgS(6)").picture.At(0, 0), RGB(3, 3, 3));
    // Missing files leave the pictures empty, with no message.
    At(1, 2);
    EXPECT_TRUE(C("ImgS(4)").picture.empty());
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(StageTest, DoorsAndTheWindowStartStories) {
    At(6, 5);
    app.Dispatch("ComMain09", Event::Click);
    EXPECT_EQ((app.Get<StoryPage>().currentStep - 1), 101);
    EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageStory"});
    ReadScene({1});
    EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageMain"});

    At(6, 6);
    // The window shows the first step of one of the thirty dialogues, and the
    // dialogue ends in the town.
    auto shown = [&] {
        for (int k = 1; k <= 30; ++k)
            if (C("LabStory").caption == StoryText(DialogueFirstStep(k))) return k;
        return 0;
    };
    std::set<int> seen;
    // Two hundred trips with unqueued draws must reach more than 25 of the 30 dialogues, and each
    // must return to the town.
    for (int i = 0; i < 200; ++i) {
        app.Dispatch("ComMain09", Event::Click);
        ASSERT_NE(shown(), 0) << C("LabStory").caption;
        seen.insert(shown());
        ReadScene();
        ASSERT_TRUE(C("PageMain").visible);
    }
    EXPECT_GT(seen.size(), 25u);
    // A draw near one picks the last dialogue.
    random.Then(0.999f);
    app.Dispatch("ComMain09", Event::Click);
    EXPECT_EQ(shown(), 30);
}

TEST_F(StageTest, TheHoleTakesEverything) {
    At(6, 6);
    CharacterRecord& h = game().hero;
    h.money = 5000;
    h.Magic(1).name = SetTextField("デルタの矢");
    h.Magic(2).name = SetTextField("ガンマの嵐");
    CharacterRecord before = h;
    for (int i = 0; i < 20; ++i) random.Then(0.95f);  // twenty draws of 9: the spells go
    random.Then(0.0f).Then(0.99f);                      // cell 15
    // At cell 66 the east button is the hole.
    app.Dispatch("ComMain08", Event::Click);
    EXPECT_EQ(h.money, 0);
    EXPECT_EQ(FirstFreeMagicSlot(h), 1);
    EXPECT_EQ(TrimText(h.Magic(2).name), "");
    EXPECT_EQ(h.strength, before.strength);  // nothing else was drawn
    EXPECT_EQ(h.rightHand, before.rightHand);
    // The last two draws choose the landing cell: 0.0 and 0.99 give 15, with no wins.
    EXPECT_EQ(game().heroProgress, (Progress{1, 5, 0}));
    EXPECT_EQ(C("LabMain1").caption.substr(0, 6), "Stage5");

    // Every kind of loss, once each.
    At(6, 6);
    h.money = 10;
    h.maxHp = h.hp = 50;
    h.maxMp = h.mp = 5;
    h.rightHand.name = SetTextField("木刀");
    h.armour.name = SetTextField("ジャージ");
    for (int k = 0; k < 10; ++k) random.Then(k / 10.0f + 0.05f);
    for (int k = 0; k < 10; ++k) random.Then(0.95f);
    // These two draws land the hero on cell 33, as the check below expects.
    random.Then(0.5f).Then(0.5f);
    app.Dispatch("ComMain08", Event::Click);
    EXPECT_EQ(h.money, 0);
    EXPECT_EQ(h.maxHp, 1);
    EXPECT_EQ(h.hp, 1);
    EXPECT_EQ(h.maxMp, 0);
    EXPECT_EQ(h.mp, 0);
    // Every stat is drawn away to zero, while the maximum HP stops at one.
    EXPECT_EQ(h.strength + h.stamina + h.speed + h.resist, 0);
    EXPECT_EQ(h.rightHand, WeaponRecord{});
    EXPECT_EQ(h.leftHand, WeaponRecord{});
    EXPECT_EQ(h.armour, ArmourRecord{});
    EXPECT_EQ(game().heroProgress, (Progress{3, 3, 0}));
}

// The travel buttons decide by where they lead, never by what they read: a
// caption that reads another exit's word leads where the cell says.
TEST_F(StageTest, TravelDecidesByTheExitNotTheCaption) {
    struct Case {
        int east, north;
        const char* button;
        const char* reads;
        std::vector<std::string> pages;
        int beeps;
    } cases[] = {
        {1, 1, "ComMain08", "壁", {"PageMain"}, 0},     // moves on
        {5, 1, "ComMain08", "東へ", {"PageMain"}, 1},   // the wall
        {6, 5, "ComMain09", "窓", {"PageStory"}, 0},    // the door's scene
        {6, 6, "ComMain09", "北へ", {"PageStory"}, 0},  // a dialogue at the window
        {6, 6, "ComMain08", "壁", {"PageMain"}, 0},     // the hole
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.east) + std::to_string(c.north) + " " + c.button);
        // A case can end on the story page, so each starts back in the town.
        ShowTown(app);
        At(c.east, c.north);
        game().hero.money = 5000;
        // The real caption is kept before both buttons are given a misleading word.
        const std::string shown = C(c.button).caption;
        C("ComMain08").caption = C("ComMain09").caption = c.reads;
        const int beeps = host.beeps;
        app.Dispatch(c.button, Event::Click);
        EXPECT_EQ(host.beeps - beeps, c.beeps);
        EXPECT_EQ(app.form.VisiblePages(), c.pages);
        const Progress& p = game().heroProgress;
        // The checks go by the caption the cell really gave, not by the word written over it.
        if (shown == "東へ") EXPECT_EQ(p, (Progress{2, 1, 0}));
        if (shown == "壁") EXPECT_EQ(p, (Progress{5, 1, 1}));
        if (shown == "ドア") EXPECT_EQ(app.Get<StoryPage>().currentStep - 1, kDoorScene);
        if (shown == "穴") EXPECT_EQ(game().hero.money, 0);
    }
}

// Stages 1 to 10 run from light to dark; stage 11 is white.
TEST(StageGrey, LightToDark) {
    EXPECT_EQ(StageGrey(1), 230);
    EXPECT_EQ(StageGrey(10), 5);
    EXPECT_EQ(StageGrey(11), 255);
}

}  // namespace
}  // namespace ostrel
