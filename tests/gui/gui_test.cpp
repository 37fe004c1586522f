#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "ui/qt/main_window.h"
#include "pages/town/main_page.h"

namespace ostrel {
namespace {

// Saves what the window shows, for a person to look at after the run.
void Screenshot(QWidget& w, const char* name) {
    QImage shot = w.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    shot.save(QString(OSTREL_BUILD_DIR) + "/" + name);
}

TEST(Window, OpensOnTheTitleAndStartShowsTheCharacterSheet) {
    MainWindow window(OSTREL_BUILD_DIR);
    window.Start(true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), "ostrel");
    QWidget* page = window.view().WidgetOf("PageTitle");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->size(), QSize(401, 273));
    auto* start = qobject_cast<QPushButton*>(window.view().WidgetOf("ComTitle1"));
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->text(), "Start");
    Screenshot(window, "screenshot-title.png");

    // The title timer runs on its own: the ticker moves.
    int before = window.view().WidgetOf("LabTitle2")->x();
    QTest::qWait(200);
    EXPECT_LT(window.view().WidgetOf("LabTitle2")->x(), before);

    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_FALSE(page->isVisible());
    EXPECT_TRUE(window.view().WidgetOf("PageMake")->isVisible());
    EXPECT_FALSE(window.app().form["TimTitle"].enabled);
}

// Clicks a control's widget the way a player does.
void Press(MainWindow& w, const std::string& name) {
    QWidget* widget = w.view().WidgetOf(name);
    ASSERT_NE(widget, nullptr) << name;
    ASSERT_TRUE(widget->isVisible()) << name;
    QTest::mouseClick(widget, Qt::LeftButton);
}

TEST(Window, WalksTheRoadAndTheTownDarkens) {
    MainWindow window(OSTREL_BUILD_DIR);
    window.Start(true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Press(window, "ComTitle1");
    Press(window, "ComMake4");  // the suggested name
    ASSERT_TRUE(window.view().WidgetOf("PageMain")->isVisible());
    Screenshot(window, "screenshot-town-stage1.png");

    // Strong enough to beat every boss on the way.
    CharacterRecord& h = window.app().game.hero;
    h.maxHp = h.hp = 10000000;
    h.strength = h.stamina = h.speed = 100000;
    const char* road[] = {"ComMain08", "ComMain08", "ComMain08", "ComMain08", "ComMain09",
                          "ComMain09", "ComMain09", "ComMain09", "ComMain08"};
    int stage = 1;
    for (const char* move : road) {
        Press(window, "ComMain07");
        for (int clicks = 0; window.app().form["PageBattle"].visible; ++clicks) {
            ASSERT_LT(clicks, 200);
            Press(window, window.app().form["ComBattle2"].visible ? "ComBattle2" : "ComBattle1");
        }
        // One victory in a hundred tells a short story on the way back.
        if (window.app().form["PageStory"].visible) Press(window, "ComStory1");
        ASSERT_TRUE(window.view().WidgetOf("PageMain")->isVisible());
        Press(window, move);
        ++stage;
        if (stage == 5) Screenshot(window, "screenshot-town-stage5.png");
    }
    EXPECT_EQ(window.app().form["LabMain1"].caption.substr(0, 9), "StageLast");
    Screenshot(window, "screenshot-town-stage10.png");
    // The place and status texts keep their own light ground on the darkest page.
    QImage shot = window.view().WidgetOf("PageMain")->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(2, 200)).red(), 5);
    EXPECT_GT(QColor(window.view().WidgetOf("LabMain2")->grab().toImage().pixel(60, 30)).red(), 200);
}

TEST(Window, FontsAreTheIpaFaces) {
    QFontInfo gothic(FontFor(Font{"ＭＳ Ｐゴシック", 9, false, false}));
    QFontInfo mincho(FontFor(Font{"ＭＳ Ｐ明朝", 9, false, false}));
    EXPECT_EQ(gothic.family(), "IPAPGothic");
    EXPECT_EQ(mincho.family(), "IPAPMincho");
    EXPECT_EQ(gothic.pixelSize(), 12);
}

}  // namespace
}  // namespace ostrel

int main(int argc, char** argv) {
    // Offscreen unless a platform is asked for (e.g. xcb on a virtual display).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ostrel::SetUpFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
