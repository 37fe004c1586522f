#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "battle/spells.h"
#include "ui/qt/main_window.h"
#include "pages/battle/battle_page.h"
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

TEST(Window, EnterAndSpacePressTheDefaultButtonAndThePortraitKeepsItsEdges) {
    MainWindow window(OSTREL_BUILD_DIR);
    window.Start(true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    Press(window, "ComTitle1");
    // A portrait whose outermost pixels differ from the rest: the frame is
    // drawn around the picture, so every one of them shows.
    Picture marked = Picture::Blank(100, 100, RGB(200, 200, 200));
    for (int i = 0; i < 100; ++i) {
        marked.Set(i, 0, RGB(255, 0, 0));
        marked.Set(0, i, RGB(255, 0, 0));
        marked.Set(i, 99, RGB(255, 0, 0));
        marked.Set(99, i, RGB(255, 0, 0));
    }
    window.app().form["PicMake"].picture = marked;
    window.view().Sync();
    QImage portrait = window.view().WidgetOf("PicMake")->grab().toImage();
    ASSERT_EQ(portrait.size(), QSize(102, 102));
    for (QPoint p : {QPoint(1, 1), QPoint(100, 1), QPoint(1, 100), QPoint(100, 100), QPoint(50, 1)})
        EXPECT_EQ(QColor(portrait.pixel(p)), QColor(255, 0, 0)) << p.x() << "," << p.y();
    EXPECT_EQ(QColor(portrait.pixel(0, 0)), QColor(0, 0, 0));  // the frame itself

    Press(window, "ComMake4");
    Press(window, "ComMain06");
    Form& form = window.app().form;
    ASSERT_TRUE(form["PageBattle"].visible);
    // Read the fight with the keyboard alone: on the hero's turn "▼" is
    // hidden and the keys do nothing; a command brings it back.
    for (int keys = 0; form["PageBattle"].visible; ++keys) {
        ASSERT_LT(keys, 400) << "the fight does not end";
        if (form["ComBattle2"].visible) {
            const std::string before = form["LabBattle3"].caption;
            QTest::keyClick(&window, Qt::Key_Return);
            EXPECT_EQ(form["LabBattle3"].caption, before) << "Enter pressed a command";
            Press(window, "ComBattle2");
            continue;
        }
        const Long phase = window.app().Get<BattlePage>().duel.BattlePhase;
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window,
                        keys % 2 ? Qt::Key_Space : Qt::Key_Return);
        if (form["PageBattle"].visible) {
            EXPECT_NE(window.app().Get<BattlePage>().duel.BattlePhase, phase) << "a key did not read on";
        }
    }
}

TEST(Window, TownServicesAndTheMagicPageAnswerTheMouse) {
    MainWindow window(OSTREL_BUILD_DIR);
    window.Start(true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Press(window, "ComTitle1");
    Press(window, "ComMake4");
    Game& g = window.app().game;
    g.hero.money = 100000;
    g.hero.hp = 1;
    g.hero.Magic(1) = GetSpell(1);
    g.hero.Magic(2) = GetSpell(26);

    Press(window, "ComMain02");
    Press(window, "ComINN1");
    EXPECT_EQ(g.hero.hp, g.hero.maxHp);
    Screenshot(window, "screenshot-inn.png");
    Press(window, "ComINN1");
    Press(window, "ComMain04");
    Press(window, "ComStrong1(2)");
    Screenshot(window, "screenshot-training.png");
    Press(window, "ComStrong2");

    Press(window, "ComMain10");
    // The row under the mouse lights up; a click shows the spell.
    QWidget* row = window.view().WidgetOf("LabMagic1(2)");
    ASSERT_NE(row, nullptr);
    QTest::mouseMove(row, QPoint(20, 8));
    QTest::qWait(50);
    EXPECT_EQ(window.app().form["LabMagic1(2)"].backColor, RGB(255, 255, 255));
    EXPECT_EQ(row->palette().color(QPalette::Window), QColor(255, 255, 255));
    Press(window, "LabMagic1(2)");
    EXPECT_EQ(window.app().form["LabMagic3"].caption, "イオタの天使");
    Screenshot(window, "screenshot-magic.png");

    // A double-click renames it in the name shop.
    QTest::mouseDClick(row, Qt::LeftButton);
    ASSERT_TRUE(window.view().WidgetOf("PageName")->isVisible());
    EXPECT_EQ(window.app().form["TxtName"].caption, "イオタの天使");
    Screenshot(window, "screenshot-name-shop.png");
    Press(window, "ComName1");
    EXPECT_TRUE(window.view().WidgetOf("PageMain")->isVisible());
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
