#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "ui/qt/main_window.h"

namespace ostrel {
namespace {

// Saves what the window shows, for a person to look at after the run.
void Screenshot(QWidget& w, const char* name) {
    QImage shot = w.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    shot.save(QString(OSTREL_BUILD_DIR) + "/" + name);
}

TEST(Window, OpensOnTheTitleAndStartShowsTheCharacterSheet) {
    MainWindow window;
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ostrel::SetUpFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
