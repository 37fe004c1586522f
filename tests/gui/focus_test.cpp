// Where the focus goes by the arrows and a gamepad's d-pad, the pace of a
// held direction, the stick's dead zone, and the arrows and F10 in the
// real window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <optional>
#include <string>
#include <vector>

#include "tests/gui/gui_support.h"
#include "ui/qt/focus_order.h"
#include "ui/qt/gamepad.h"
#include "ui/qt/main_window.h"

namespace ostrel {
namespace {

using testing::Press;
using testing::Screenshot;
using D = Direction;

// A 3 x 4 grid of buttons 127 x 25 with 4 pixels between them, like the
// town's, by their names "r,c".
std::vector<QRect> Grid(std::vector<std::string>* names) {
    std::vector<QRect> places;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column) {
            places.emplace_back(6 + column * 131, 164 + row * 27, 127, 25);
            names->push_back(std::to_string(row) + "," + std::to_string(column));
        }
    return places;
}

TEST(FocusOrder, AStepWalksAGridAsItLooksAndWrapsWithinARowOrColumn) {
    std::vector<std::string> names;
    const std::vector<QRect> grid = Grid(&names);
    struct Case {
        const char* from;
        D direction;
        const char* to;  // "" for no step
    };
    const Case cases[] = {
        {"0,0", D::Right, "0,1"}, {"0,1", D::Right, "0,2"}, {"0,1", D::Down, "1,1"}, {"2,1", D::Up, "1,1"},
        {"3,2", D::Left, "3,1"},
        // At an edge, round to the other end of the row or column.
        {"0,2", D::Right, "0,0"}, {"0,0", D::Left, "0,2"}, {"3,1", D::Down, "0,1"}, {"0,0", D::Up, "3,0"},
    };
    for (const Case& c : cases) {
        const std::size_t from = std::find(names.begin(), names.end(), c.from) - names.begin();
        std::vector<QRect> others = grid;
        std::vector<std::string> otherNames = names;
        others.erase(others.begin() + from);
        otherNames.erase(otherNames.begin() + from);
        const int to = StepFrom(grid[from], others, c.direction);
        ASSERT_GE(to, 0) << c.from;
        EXPECT_EQ(otherNames[to], c.to) << c.from << " " << static_cast<int>(c.direction);
    }
}

TEST(FocusOrder, AStepPrefersWhatIsInLineThenTheNearestAndStaysWhenNothingIsThere) {
    // The sheet: the name box at the top right, two small buttons under the
    // portrait on the left, "作り直す" and "ＯＫ" at the foot.
    const QRect name(152, 8, 240, 22);
    const std::vector<QRect> buttons{{8, 112, 64, 24}, {76, 112, 32, 24}, {8, 240, 110, 26}, {284, 240, 110, 26}};
    EXPECT_EQ(StepFrom(name, buttons, D::Down), 3);  // "ＯＫ", below the box, not the nearer one aside
    // A column with a gap: the next one down, past the gap.
    const std::vector<QRect> column{{10, 0, 50, 20}, {10, 90, 50, 20}};
    EXPECT_EQ(StepFrom(QRect(10, 30, 50, 20), column, D::Down), 1);
    // Nothing in line below: the nearest by distance plus twice the offset.
    const std::vector<QRect> below{{200, 60, 50, 20}, {90, 100, 50, 20}};
    EXPECT_EQ(StepFrom(QRect(10, 0, 50, 20), below, D::Down), 1);
    // Alone in its row, nothing to the side: no step, and no wrap.
    EXPECT_EQ(StepFrom(QRect(10, 0, 50, 20), below, D::Left), -1);
    EXPECT_EQ(StepFrom(QRect(10, 0, 50, 20), {}, D::Right), -1);
}

TEST(FocusOrder, ReadingOrderTakesRowsThatAreNotQuiteLevel) {
    // Two rows; the second row's first button lies 3 pixels lower.
    const std::vector<QRect> places{{100, 43, 50, 20}, {10, 40, 50, 20}, {100, 0, 50, 20}, {10, 2, 50, 20}};
    EXPECT_EQ(ReadingOrder(places), (std::vector<std::size_t>{3, 2, 1, 0}));
}

TEST(DirectionRepeat, MovesAtOnceThenAfterAPauseThenAtAPace) {
    DirectionRepeat repeat;
    std::vector<qint64> moves;
    repeat.Pressed(D::Right, 1000);  // the press itself moved once
    for (qint64 t = 1000; t <= 2000; t += 10)
        if (repeat.Held(D::Right, t)) moves.push_back(t);
    EXPECT_EQ(moves, (std::vector<qint64>{1400, 1550, 1700, 1850, 2000}));
    // Let go: nothing more; a new direction (the stick) moves at once.
    EXPECT_EQ(repeat.Held(std::nullopt, 2010), std::nullopt);
    EXPECT_EQ(repeat.Held(D::Down, 2020), D::Down);
    EXPECT_EQ(repeat.Held(D::Down, 2300), std::nullopt);
    EXPECT_EQ(repeat.Held(D::Down, 2420), D::Down);
    // A poll that comes late is one move, not a burst.
    EXPECT_EQ(repeat.Held(D::Down, 4000), D::Down);
    EXPECT_EQ(repeat.Held(D::Down, 4010), std::nullopt);
    EXPECT_EQ(repeat.Held(D::Down, 4150), D::Down);
}

TEST(StickDirection, ADeadZoneWithHysteresis) {
    struct Case {
        int x, y;
        std::optional<D> before, expected;
    };
    const std::optional<D> none;
    const Case cases[] = {
        {0, 0, none, none},
        {kStickPress - 1, 0, none, none},         // inside the zone
        {kStickPress, 0, none, D::Right},         // pushed out of it
        {-kStickPress, 0, none, D::Left},
        {0, kStickPress, none, D::Down},          // y runs downwards
        {0, -32768, none, D::Up},
        {20000, 30000, none, D::Down},            // the stronger axis
        {kStickRelease, 0, D::Right, D::Right},   // held until it falls under the release
        {kStickRelease - 1, 0, D::Right, none},
        {12000, 0, none, none},                   // the same place, not yet pushed
        {12000, -20000, D::Right, D::Up},         // another pushed further takes over
        {12000, -11000, D::Right, D::Right},      // ... only when past the press
    };
    for (const Case& c : cases)
        EXPECT_EQ(StickDirection(c.x, c.y, c.before), c.expected) << c.x << "," << c.y;
}

TEST(PadButtons, NamesReadBackAndOnlyTheD_PadHasDirections) {
    for (PadButton b : {PadButton::Up, PadButton::Down, PadButton::Left, PadButton::Right, PadButton::A, PadButton::B,
                        PadButton::Start, PadButton::Back}) {
        EXPECT_EQ(PadButtonNamed(NameOf(b)), b);
        EXPECT_EQ(DirectionOf(b).has_value(), b <= PadButton::Right);
    }
    EXPECT_EQ(PadButtonNamed("start"), PadButton::Start);
    EXPECT_EQ(PadButtonNamed("X"), std::nullopt);
}

class Keys : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(data_.isValid());
        window_ = std::make_unique<MainWindow>(GameFolders{data_.path(), OSTREL_BUILD_DIR, false});
        window_->Start(true);
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }
    // The window's focus child: where its keys go once it is active.
    std::string Focused() const {
        QWidget* focus = window_->focusWidget();
        return focus ? focus->accessibleName().toStdString() : "";
    }
    // A key to whatever has the keyboard, as the platform sends it.
    void Key(int key) {
        QWidget* to = window_->focusWidget();
        QTest::keyClick(to ? to : window_.get(), static_cast<Qt::Key>(key));
    }

    QTemporaryDir data_;
    std::unique_ptr<MainWindow> window_;
};

TEST_F(Keys, TheArrowsWalkTheButtonsAsTheyLieAndEnterPressesTheOneFocused) {
    MainWindow& w = *window_;
    Press(w, "ComTitle1");
    // From the name box, down reaches "ＯＫ" below it.
    w.view().WidgetOf("TxtMake")->setFocus(Qt::OtherFocusReason);
    Key(Qt::Key_Down);
    EXPECT_EQ(Focused(), "ＯＫ");
    Key(Qt::Key_Left);
    EXPECT_EQ(Focused(), "作り直す");
    Key(Qt::Key_Up);
    EXPECT_EQ(Focused(), "オリジナル");
    Key(Qt::Key_Right);
    EXPECT_EQ(Focused(), "他");
    Key(Qt::Key_Down);
    Key(Qt::Key_Right);
    EXPECT_EQ(Focused(), "ＯＫ");
    Key(Qt::Key_Return);
    ASSERT_TRUE(w.app().form["PageMain"].visible);

    // The town: the first arrow shows the first button, then the grid.
    w.view().WidgetOf("PageMain")->setFocus(Qt::OtherFocusReason);
    Key(Qt::Key_Down);
    EXPECT_EQ(Focused(), "ステータスを見る");
    Key(Qt::Key_Right);
    EXPECT_EQ(Focused(), "物屋");
    Key(Qt::Key_Down);
    EXPECT_EQ(Focused(), "魔法");
    Key(Qt::Key_Left);
    EXPECT_EQ(Focused(), "宿屋");
    Key(Qt::Key_Left);  // round to the row's far end
    EXPECT_EQ(Focused(), w.app().form["ComMain07"].visible ? "ＢＯＳＳ" : "魔法");
    Screenshot(w, "screenshot-arrows.png");
}

TEST_F(Keys, F10OpensTheMenuBarWhoseItemsTheArrowsAndEnterReach) {
    MainWindow& w = *window_;
    Key(Qt::Key_F10);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), "file");
    // Right leaves the menu for "exit", an item of the bar itself, and the
    // keys go on walking the bar from there.
    QTest::keyClick(menu, Qt::Key_Right);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    ASSERT_NE(w.menuBar()->activeAction(), nullptr);
    EXPECT_EQ(w.menuBar()->activeAction()->text(), "exit");
    Key(Qt::Key_Right);
    ASSERT_NE(w.menuBar()->activeAction(), nullptr);
    EXPECT_EQ(w.menuBar()->activeAction()->text(), "version");
    // Enter chooses it: the version box, closed with Enter.
    bool boxShown = false;
    QTimer::singleShot(50, [&] {
        QWidget* box = QApplication::activeModalWidget();
        boxShown = box != nullptr;
        if (box) QTest::keyClick(box, Qt::Key_Return);
    });
    Key(Qt::Key_Return);
    EXPECT_TRUE(boxShown);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Escape steps back: out of the menu onto the bar, then off the bar;
    // the keys are the page's again.
    Key(Qt::Key_F10);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    ASSERT_NE(w.menuBar()->activeAction(), nullptr);
    Key(Qt::Key_Escape);
    EXPECT_EQ(w.menuBar()->activeAction(), nullptr);
    Key(Qt::Key_Down);
    EXPECT_EQ(w.menuBar()->activeAction(), nullptr);
    EXPECT_EQ(Focused(), "Start");
}

}  // namespace
}  // namespace ostrel
