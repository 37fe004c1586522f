// The game's own pictures: the title reads none of them, and each file is
// read once however often the game shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "pages/town/main_page.h"
#include "pages/town/make_page.h"
#include "tests/support/game_fixture.h"

namespace ostrel {
namespace {

using testing::GameFixture;
using testing::StockColour;

class PicturesTest : public GameFixture {
protected:
    long Reads(const std::string& relative) {
        return std::count(host.loads.begin(), host.loads.end(), host.folder + "/" + relative);
    }
};

TEST_F(PicturesTest, TheTitleReadsNoPicture) {
    EXPECT_TRUE(host.loads.empty()) << host.loads.front();
}

TEST_F(PicturesTest, EveryStockPortraitIsReadOnceAndShownEachTime) {
    app.Dispatch("ComTitle1", Event::Click);
    // Twice round the six portraits.
    for (int click = 0; click < 12; ++click) {
        const int shown = app.Get<MakePage>().portraitIndex;
        EXPECT_EQ(C("PicMake").picture.At(0, 0), StockColour(shown)) << "click " << click;
        app.Dispatch("ComMake3", Event::Click);
    }
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Reads("pics/hero" + std::to_string(i) + ".bmp"), 1) << i;
}

TEST_F(PicturesTest, TheTownsMonstersAreReadOnceAndAMissingOneIsTriedAgain) {
    host.pictures[host.folder + "/cg/石碑.bmp"] = Picture::Blank(8, 8, RGB(1, 1, 1));
    NewGame();
    MainPage& town = app.Get<MainPage>();
    for (int redraw = 0; redraw < 3; ++redraw) {
        town.ステージ画面を設定せよ();
        EXPECT_EQ(C("ImgS(4)").picture.At(0, 0), RGB(1, 1, 1)) << redraw;
        EXPECT_TRUE(C("ImgS(5)").picture.empty()) << redraw;
    }
    EXPECT_EQ(Reads("cg/石碑.bmp"), 1);
    // The file that was missing is looked for at every redraw, and shown
    // once it can be read.
    EXPECT_EQ(Reads("cg/がいこつ.bmp"), 4);
    host.pictures[host.folder + "/cg/がいこつ.bmp"] = Picture::Blank(8, 8, RGB(2, 2, 2));
    town.ステージ画面を設定せよ();
    EXPECT_EQ(C("ImgS(5)").picture.At(0, 0), RGB(2, 2, 2));
}

}  // namespace
}  // namespace ostrel
