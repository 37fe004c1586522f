#include <gtest/gtest.h>

#include "pages/story/story_page.h"
#include "tests/support/game_fixture.h"

namespace ostrel {
namespace {

using testing::GameFixture;

class RoadTest : public GameFixture {
protected:
    // Fights the cell's boss by clicking as a player would: attack when the
    // commands are offered, otherwise advance, until the battle page closes.
    void BeatTheBoss() {
        ASSERT_TRUE(C("ComMain07").visible);
        app.Dispatch("ComMain07", Event::Click);
        for (int clicks = 0; C("PageBattle").visible; ++clicks) {
            ASSERT_LT(clicks, 200) << "the fight does not end";
            if (C("ComBattle2").visible) app.Dispatch("ComBattle2", Event::Click);
            else app.Dispatch("ComBattle1", Event::Click);
        }
        ASSERT_FALSE(C("PageDeath").visible);
    }
    // A won fight now and then leads into a chance scene; it ends in the
    // town.
    void HomeFromAChanceScene() {
        if (!C("PageStory").visible) return;
        EXPECT_GE((app.Get<StoryPage>().currentStep - 1), 10101);
        ReadScene();
    }
};

TEST_F(RoadTest, FromTheFirstCellToTheLastStage) {
    NewGame("アルス");
    // A hero strong enough for every boss on the way.
    CharacterRecord& h = game().hero;
    h.maxHp = h.hp = 10000000;
    h.strength = 100000;
    h.stamina = 100000;
    h.speed = 100000;
    h.resist = 100000;

    struct Step {
        const char* move;  // the button that leads on from here
        const char* place;
        const char* toEast;
        const char* toNorth;
    } road[] = {
        {"ComMain08", "Stage1  恋人が死んだ。君は街を去る。", "東へ", "北へ"},
        {"ComMain08", "Stage2  全ての罪は君に着せられた。もう戻れない。", "東へ", "北へ"},
        {"ComMain08", "Stage3  砂漠を歩いた。自分の中の獣が見えた。", "東へ", "北へ"},
        {"ComMain08", "Stage4  北の空つらぬくひとすじの影。世界のヒビ。", "東へ", "北へ"},
        {"ComMain09", "Stage5  東の果てまで走っても、何処へも逃げられなかった。", "壁", "北へ"},
        {"ComMain09", "Stage6  あきらめと共に歩む道はとても険しく、もう休みたい・・", "壁", "北へ"},
        {"ComMain09", "Stage7  魔法と芸術の都、クラジエード・パレス", "壁", "北へ"},
        {"ComMain09", "Stage8  ここぞカオン層。燃え尽きた太陽がおわす聖地。", "壁", "北へ"},
        {"ComMain08", "Stage9  すべて終わった。戦いも。旅も。歴史も。ここが終着駅。", "東へ", "北へ"},
    };
    for (const auto& step : road) {
        SCOPED_TRACE(step.place);
        EXPECT_EQ(C("LabMain1").caption, step.place);
        EXPECT_FALSE(C("ComMain08").visible);
        EXPECT_FALSE(C("ComMain09").visible);
        BeatTheBoss();
        HomeFromAChanceScene();
        EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageMain"});
        EXPECT_EQ(game().heroProgress.bossWins, 1);
        EXPECT_FALSE(C("ComMain07").visible);
        EXPECT_EQ(C("ComMain08").caption, step.toEast);
        EXPECT_EQ(C("ComMain09").caption, step.toNorth);
        app.Dispatch(step.move, Event::Click);
        EXPECT_EQ(game().heroProgress.bossWins, 0);
    }
    // Cell 65, the last stage: the wall to the east, a door to the north.
    EXPECT_EQ(game().heroProgress, (Progress{6, 5, 0}));
    EXPECT_EQ(C("LabMain1").caption, "StageLast  死んでも誰にも泣いてもらえない人たちのために");
    EXPECT_EQ(C("PageMain").backColor, RGB(5, 5, 5));
    BeatTheBoss();
    // Its boss ends the main line: the ending story instead of the town.
    EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageStory"});
    EXPECT_EQ((app.Get<StoryPage>().currentStep - 1), 1001);
    // Not a happy end, nor an unhappy one: it is not over yet, and the game
    // goes on in the town.
    ReadScene({1, 1});
    EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageMain"});
    EXPECT_EQ(C("ComMain08").caption, "壁");
    EXPECT_EQ(C("ComMain09").caption, "ドア");
    EXPECT_TRUE(C("ComMain11").visible);
    EXPECT_TRUE(C("ComMain12").visible);
}

}  // namespace
}  // namespace ostrel
