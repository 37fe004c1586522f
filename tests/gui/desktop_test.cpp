// The window on a desktop: the zoom, full screen, the keys, screenshots and
// where the game finds its pictures and keeps the player's files. Runs on a
// 1920 x 1080 offscreen screen with its own XDG folders (see main()).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include "pages/world/shop_page.h"
#include "tests/gui/gui_support.h"
#include "ui/qt/folders.h"
#include "ui/qt/main_window.h"
#include "world/spells.h"

namespace ostrel {
namespace {

using testing::Press;
using testing::Screenshot;

QSettings Settings() { return QSettings(QSettings::NativeFormat, QSettings::UserScope, "ostrel", "ostrel"); }

// Each test starts as a first start: no remembered zoom or full screen.
class Desktop : public ::testing::Test {
protected:
    void SetUp() override { Settings().clear(); }
    void TearDown() override { Settings().clear(); }
};

TEST(ZoomThatFits, TheLargestWholeZoomThatFitsTheScreen) {
    struct Case {
        QSize area;
        bool fullScreen;
        int zoom;
    } cases[] = {
        {{800, 600}, false, 1},   {{1024, 740}, false, 2},  {{1366, 740}, false, 2}, {{1920, 1040}, false, 3},
        {{1920, 1080}, true, 3},  {{2560, 1400}, false, 4}, {{1280, 951}, true, 3},  {{1280, 950}, true, 2},
        {{1202, 1200}, true, 2},  {{300, 200}, false, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZoomThatFits(c.area, c.fullScreen), c.zoom)
            << c.area.width() << "x" << c.area.height() << (c.fullScreen ? " full screen" : "");
}

// Every control at `zoom` lies exactly where its x1 place is, times the
// zoom, and its font is the x1 font times the zoom.
TEST_F(Desktop, ZoomScalesEveryControlAndItsFont) {
    MainWindow window(OSTREL_BUILD_DIR);
    window.Start(false);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Press(window, "ComTitle1");
    Press(window, "ComMake4");
    struct Look {
        QRect geometry;
        int pixels;
    };
    std::map<std::string, Look> x1;
    for (const auto& c : window.app().form.controls())
        if (QWidget* w = window.view().WidgetOf(c->name)) x1[c->name] = {w->geometry(), w->font().pixelSize()};
    const int menuPixels = window.menuBar()->font().pixelSize();
    ASSERT_GT(x1.size(), 100u);

    for (int z : {2, 3, 1}) {
        SCOPED_TRACE(z);
        window.SetZoom(z);
        ASSERT_EQ(window.zoom(), z);
        EXPECT_EQ(window.view().WidgetOf("PageMain")->size(), QSize(401 * z, 273 * z));
        for (const auto& [name, look] : x1) {
            QWidget* w = window.view().WidgetOf(name);
            const QRect& g = look.geometry;
            EXPECT_EQ(w->geometry(), QRect(g.x() * z, g.y() * z, g.width() * z, g.height() * z)) << name;
            EXPECT_EQ(w->font().pixelSize(), look.pixels * z) << name;
        }
        EXPECT_EQ(window.menuBar()->font().pixelSize(), menuPixels * z);
        EXPECT_EQ(window.statusBar()->font().pixelSize(), menuPixels * z);
        // The window holds the page and its bars, and no more (once the
        // desktop has resized it).
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.centralWidget()->size() == QSize(401 * z, 273 * z); }, 2000));
        if (z == 2) Screenshot(window, "screenshot-town-x2.png");
        if (z == 3) Screenshot(window, "screenshot-town-x3.png");
    }
}

// The menus get one em beyond what Qt's style measures, so their captions
// are not elided at x3; zooming back gives them their x1 width again, and
// opening them again at a zoom does not widen them further.
TEST_F(Desktop, MenusKeepTheirWidthThroughZoomingInAndOut) {
    MainWindow window(OSTREL_BUILD_DIR);
    window.Start(false);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto widths = [&] {
        std::map<std::string, int> w;
        for (QAction* a : window.menuBar()->actions()) {
            QMenu* m = a->menu();
            if (!m) continue;
            m->popup(window.mapToGlobal(QPoint(0, 0)));
            QTest::qWait(10);
            w[a->text().toStdString()] = m->width();
            m->hide();
        }
        return w;
    };
    window.SetZoom(1);
    const auto x1 = widths();
    ASSERT_GE(x1.size(), 3u);
    window.SetZoom(3);
    const auto x3 = widths();
    EXPECT_EQ(widths(), x3) << "opening the menus again widened them";
    window.SetZoom(1);
    const auto back = widths();
    const int em = window.menuBar()->fontInfo().pixelSize();
    for (const auto& [menu, width] : x1) {
        EXPECT_GT(x3.at(menu), 2 * width) << menu;
        EXPECT_LE(back.at(menu), width + em) << menu << " stayed wide after x3";
    }
}

// Whether `zoomed` is `x1` with every pixel a z x z block of its colour.
::testing::AssertionResult WholePixels(const QImage& x1, const QImage& zoomed, int z) {
    if (zoomed.size() != x1.size() * z)
        return ::testing::AssertionFailure() << "size " << zoomed.width() << "x" << zoomed.height();
    for (int y = 0; y < zoomed.height(); ++y)
        for (int x = 0; x < zoomed.width(); ++x)
            if (zoomed.pixel(x, y) != x1.pixel(x / z, y / z))
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is not pixel " << x / z << ","
                                                     << y / z << " of the x1 picture";
    return ::testing::AssertionSuccess();
}

TEST_F(Desktop, PicturesAreScaledByWholePixels) {
    MainWindow window(OSTREL_BUILD_DIR);
    window.Start(false);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Press(window, "ComTitle1");
    // A portrait whose neighbouring pixels all differ: any blur or shift
    // shows.
    Picture speckled = Picture::Blank(100, 100, kWhite);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) speckled.Set(x, y, RGB((x * 37) % 256, (y * 53) % 256, ((x + y) * 11) % 256));
    window.app().form["PicMake"].picture = speckled;
    window.view().Sync();
    const QImage portrait = window.view().WidgetOf("PicMake")->grab().toImage();
    ASSERT_EQ(portrait.size(), QSize(102, 102));
    EXPECT_EQ(QColor(portrait.pixel(1 + 7, 1 + 9)), QColor((7 * 37) % 256, (9 * 53) % 256, (16 * 11) % 256));
    // A stretched picture on the town (the cell's monster).
    Press(window, "ComMake4");
    const QImage monster = window.view().WidgetOf("ImgS(4)")->grab().toImage();
    ASSERT_FALSE(window.app().form["ImgS(4)"].picture.empty());

    for (int z : {2, 3}) {
        SCOPED_TRACE(z);
        window.SetZoom(z);
        EXPECT_TRUE(WholePixels(monster, window.view().WidgetOf("ImgS(4)")->grab().toImage(), z));
        Press(window, "ComMain01");  // the character sheet, with the portrait
        window.app().form["PicMake"].picture = speckled;
        window.view().Sync();
        EXPECT_TRUE(WholePixels(portrait, window.view().WidgetOf("PicMake")->grab().toImage(), z));
        Press(window, "ComMake4");
        window.SetZoom(1);
    }
}

TEST_F(Desktop, ZoomKeysAndMenuStayWithinTheScreenAndAreRemembered) {
    MainWindow window(OSTREL_BUILD_DIR);
    window.Start(false);
    window.ShowAsRemembered();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // First start on a 1920 x 1080 screen: x3 is the largest that fits.
    EXPECT_EQ(window.MaxZoom(), 3);
    EXPECT_EQ(window.zoom(), 3);
    EXPECT_EQ(Settings().value("view/zoom").toInt(), 3);
    const QRect screen = window.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(window.frameGeometry())) << "the window does not fit the screen";

    struct Step {
        int key;
        Qt::KeyboardModifiers modifiers;
        int zoom;
    } steps[] = {
        {Qt::Key_Minus, Qt::ControlModifier, 2},
        {Qt::Key_Minus, Qt::ControlModifier, 1},
        {Qt::Key_Minus, Qt::ControlModifier, 1},  // no smaller than x1
        {Qt::Key_Plus, Qt::ControlModifier, 2},
        {Qt::Key_Equal, Qt::ControlModifier, 3},  // "+" without Shift
        {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 3},  // x4 would not fit
    };
    for (const Step& s : steps) {
        QTest::keyClick(&window, static_cast<Qt::Key>(s.key), s.modifiers);
        EXPECT_EQ(window.zoom(), s.zoom) << "after key " << s.key;
        EXPECT_EQ(Settings().value("view/zoom").toInt(), s.zoom);
        EXPECT_EQ(window.statusText().left(2), QString("×%1").arg(s.zoom));
        QTest::qWait(20);
        EXPECT_TRUE(screen.contains(window.frameGeometry())) << "x" << s.zoom << " does not fit the screen";
    }
    EXPECT_TRUE(window.statusText().contains("これ以上")) << window.statusText().toStdString();

    // The menu: x1 to x4, those that do not fit the screen greyed.
    QMenu* view = nullptr;
    for (QAction* a : window.menuBar()->actions())
        if (a->text() == "表示") view = a->menu();
    ASSERT_NE(view, nullptr);
    std::map<QString, QAction*> items;
    for (QAction* a : view->actions()) items[a->text()] = a;
    ASSERT_TRUE(items.count("×1") && items.count("×4"));
    EXPECT_FALSE(items["×4"]->isEnabled());
    EXPECT_TRUE(items["×3"]->isChecked());
    items["×1"]->trigger();
    EXPECT_EQ(window.zoom(), 1);
    EXPECT_TRUE(items["×1"]->isChecked());
    items["×2"]->trigger();

    // The next start comes back at x2.
    MainWindow again(OSTREL_BUILD_DIR);
    again.Start(false);
    again.ShowAsRemembered();
    EXPECT_EQ(again.zoom(), 2);
}

TEST_F(Desktop, FullScreenCentresThePageOnBlackAndIsRemembered) {
    MainWindow window(OSTREL_BUILD_DIR);
    window.Start(false);
    window.ShowAsRemembered();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    Press(window, "ComTitle1");
    Press(window, "ComMake4");
    window.SetZoom(2);
    QTest::keyClick(&window, Qt::Key_F11);
    QTest::qWait(50);
    ASSERT_TRUE(window.isFullScreenMode());
    EXPECT_TRUE(window.isFullScreen());
    EXPECT_EQ(window.geometry(), window.screen()->geometry());
    EXPECT_TRUE(Settings().value("view/fullScreen").toBool());

    QWidget* page = window.view().WidgetOf("PageMain");
    QWidget* stage = window.centralWidget();
    // The page whole and in the middle of the stage, with black around it.
    auto centred = [&] {
        const QRect onStage(page->mapTo(stage, QPoint(0, 0)), page->size());
        return stage->rect().contains(onStage) &&
               std::abs(onStage.center().x() - stage->rect().center().x()) <= 1 &&
               std::abs(onStage.center().y() - stage->rect().center().y()) <= 1;
    };
    for (int z : {2, 3}) {
        SCOPED_TRACE(z);
        if (z == 3) QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier);  // x3 fits the screen too
        EXPECT_EQ(window.zoom(), z);
        EXPECT_EQ(page->size(), QSize(401 * z, 273 * z));
        EXPECT_TRUE(QTest::qWaitFor(centred, 2000));
        const QImage shot = stage->grab().toImage();
        EXPECT_EQ(QColor(shot.pixel(2, 2)), QColor(Qt::black));
        EXPECT_EQ(QColor(shot.pixel(shot.width() - 3, shot.height() - 3)), QColor(Qt::black));
        Screenshot(window, z == 2 ? "screenshot-full-screen-x2.png" : "screenshot-full-screen-x3.png");
    }

    // The next start comes back in full screen; F11 leaves it.
    MainWindow again(OSTREL_BUILD_DIR);
    again.Start(false);
    again.ShowAsRemembered();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    EXPECT_TRUE(again.isFullScreen());
    EXPECT_EQ(again.zoom(), 3);
    again.close();

    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F11);
    QTest::qWait(50);
    EXPECT_FALSE(window.isFullScreen());
    EXPECT_FALSE(Settings().value("view/fullScreen").toBool());
    EXPECT_TRUE(QTest::qWaitFor([&] { return stage->size() == QSize(401 * 3, 273 * 3); }, 2000));
    EXPECT_TRUE(window.screen()->availableGeometry().contains(window.frameGeometry()));
}

// Presses Escape where the keyboard is, as a player does.
void Escape(MainWindow& window) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == &window ? focus : &window, Qt::Key_Escape);
}

TEST_F(Desktop, EscapeLeavesShopsAndServicesAndNothingElse) {
    MainWindow window(OSTREL_BUILD_DIR);
    window.Start(false);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    Form& form = window.app().form;
    Escape(window);
    EXPECT_TRUE(form["PageTitle"].visible);
    Press(window, "ComTitle1");
    Escape(window);  // a new hero is made with "ＯＫ", never with Escape
    EXPECT_TRUE(form["PageMake"].visible);
    Press(window, "ComMake4");
    window.app().game.hero.money = 100000;

    for (const char* open : {"ComMain01", "ComMain02", "ComMain03", "ComMain04", "ComMain05", "ComMain10"}) {
        Press(window, open);
        ASSERT_FALSE(form["PageMain"].visible) << open;
        Escape(window);
        EXPECT_TRUE(form["PageMain"].visible) << "Escape did not leave what " << open << " opened";
    }
    // A question of the shop is cancelled first; the next Escape leaves.
    Press(window, "ComMain05");
    ShopPage& shop = window.app().Get<ShopPage>();
    shop.offers = {ShopOffer{kShopMagic, 1, 1}, ShopOffer{kShopMagic, 1, 1}, ShopOffer{kShopMagic, 1, 1}};
    shop.ShowOffers();
    window.view().Sync();
    Press(window, "ComShop4(0)");
    ASSERT_EQ(form["ComShop1"].caption, "キャンセル");
    Escape(window);
    EXPECT_TRUE(form["PageShop"].visible);
    EXPECT_EQ(form["ComShop1"].caption, "EXIT");
    Escape(window);
    EXPECT_TRUE(form["PageMain"].visible);
    // From the name box of the name shop, too.
    window.app().game.hero.Magic(1) = GetSpell(1);
    Press(window, "ComMain10");
    QTest::mouseDClick(window.view().WidgetOf("LabMagic1(1)"), Qt::LeftButton);
    ASSERT_TRUE(form["PageName"].visible);
    window.view().WidgetOf("TxtName")->setFocus();
    Escape(window);
    EXPECT_TRUE(form["PageMain"].visible);
    EXPECT_FALSE(form["PageName"].visible);
    // In the town Escape does nothing.
    Escape(window);
    EXPECT_TRUE(form["PageMain"].visible);
}

TEST_F(Desktop, F12WritesAPngIntoTheDataFolderAndSaysSo) {
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    MainWindow window(GameFolders{data.path(), OSTREL_BUILD_DIR, false});
    window.Start(false);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.SetZoom(2);
    QTest::keyClick(&window, Qt::Key_F12);
    QTest::keyClick(&window, Qt::Key_F12);  // a second one the same second
    const QStringList shots = QDir(data.filePath("screenshots")).entryList({"ostrel-*.png"}, QDir::Files);
    ASSERT_EQ(shots.size(), 2) << shots.join(' ').toStdString();
    // The status line names the file the last press wrote.
    const QString said = window.statusText();
    const QString prefix = "スクリーンショット：screenshots/";
    ASSERT_TRUE(said.startsWith(prefix)) << said.toStdString();
    ASSERT_TRUE(shots.contains(said.mid(prefix.size()))) << said.toStdString();
    const QString last = data.filePath("screenshots/" + said.mid(prefix.size()));
    EXPECT_EQ(window.statusBar()->toolTip(), last);
    EXPECT_EQ(QImage(last).size(), QSize(802, 546));
    // The line fits the window even at x1.
    window.SetZoom(1);
    window.SaveScreenshot();
    const QFontMetrics metrics(window.statusBar()->font());
    EXPECT_LE(metrics.horizontalAdvance(window.statusText()), window.statusBar()->contentsRect().width() - 8)
        << window.statusText().toStdString();

    // Where no folder can be made, the status says so and nothing breaks.
    QFile blocker(data.filePath("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    MainWindow blocked(GameFolders{data.filePath("blocked"), OSTREL_BUILD_DIR, false});
    blocked.Start(false);
    EXPECT_TRUE(blocked.statusText().contains("データの場所を作れません"));
    EXPECT_TRUE(blocked.SaveScreenshot().isEmpty());
    EXPECT_TRUE(blocked.statusText().contains("保存できません"));
}

TEST(Folders, PortableBesideThePicturesInstalledApart) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QDir dir(root.path());
    // Unpacked: the program with cg/ and pics/ beside it.
    ASSERT_TRUE(dir.mkpath("unpacked/cg") && dir.mkpath("unpacked/pics"));
    GameFolders unpacked = LocateFolders(dir.filePath("unpacked"), "../share/ostrel");
    EXPECT_TRUE(unpacked.portable);
    EXPECT_EQ(unpacked.data, dir.filePath("unpacked"));
    EXPECT_EQ(unpacked.pictures, dir.filePath("unpacked"));

    // Installed: pictures in share/ostrel, the player's files in XDG_DATA_HOME.
    ASSERT_TRUE(dir.mkpath("prefix/bin") && dir.mkpath("prefix/share/ostrel/cg") &&
                dir.mkpath("prefix/share/ostrel/pics"));
    GameFolders installed = LocateFolders(dir.filePath("prefix/bin"), "../share/ostrel");
    EXPECT_FALSE(installed.portable);
    EXPECT_EQ(installed.pictures, dir.filePath("prefix/share/ostrel"));
    EXPECT_EQ(installed.data, qEnvironmentVariable("XDG_DATA_HOME") + "/ostrel");

    // Installed elsewhere: the pictures are found through XDG_DATA_DIRS.
    ASSERT_TRUE(dir.mkpath("elsewhere/bin") && dir.mkpath("dirs/ostrel/pics") && dir.mkpath("dirs/ostrel/cg"));
    const QByteArray dirs = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS", dir.filePath("dirs").toUtf8());
    GameFolders found = LocateFolders(dir.filePath("elsewhere/bin"), "../share/ostrel");
    qputenv("XDG_DATA_DIRS", dirs);
    EXPECT_FALSE(found.portable);
    EXPECT_EQ(found.pictures, dir.filePath("dirs/ostrel"));

    // The first start makes the data folder and its dat/.
    EXPECT_TRUE(PrepareDataFolder(dir.filePath("data/ostrel")));
    EXPECT_TRUE(QFileInfo(dir.filePath("data/ostrel/dat")).isDir());
}

TEST_F(Desktop, AnInstalledWindowReadsPicturesApartAndWritesOnlyItsDataFolder) {
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const QString folder = data.filePath("ostrel");
    MainWindow window(GameFolders{folder, OSTREL_BUILD_DIR, false});
    window.Start(false);
    EXPECT_EQ(window.ProgramFolder(), folder.toStdString());
    EXPECT_EQ(window.PictureFolder(), std::string(OSTREL_BUILD_DIR));
    EXPECT_TRUE(QFileInfo(folder + "/dat").isDir());
    // The stock portraits come from the picture folder.
    EXPECT_EQ(window.app().PictureOf("ImgHero(0)").width, 100);
    // The town's monsters too.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Press(window, "ComTitle1");
    Press(window, "ComMake4");
    EXPECT_FALSE(window.app().form["ImgS(4)"].picture.empty());
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"dat"});
}

}  // namespace
}  // namespace ostrel
