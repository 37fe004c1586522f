// The game played with a gamepad alone, in the real window on an X server
// of the test's own (under_xvfb.sh): a virtual pad of the game-controller
// kind (SDL's virtual joystick) is plugged into this program and found by
// the window's poll as any pad is. Each press goes down, is read, comes up
// and is read, as a player's does; nothing else touches the game but what
// the pad does (the tests only look).
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/random.h"
#include "core/records.h"
#include "ui/qt/gamepad.h"
#include "ui/qt/main_window.h"

namespace ostrel {
namespace {

const QString kPadName = "ostrel virtual pad";

class Pad : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(data_.isValid());
        window_ = std::make_unique<MainWindow>(GameFolders{data_.path(), OSTREL_BUILD_DIR, false});
        window_->Start(false);
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        ASSERT_TRUE(window_->EnableGamepads()) << "SDL's game controllers did not start";
        pads_ = window_->gamepads();
        QObject::connect(pads_, &Gamepads::pressed, window_.get(), [this](PadButton b) { ++pressed_[int(b)]; });
        // Boxes are answered with the pad: the next answer the test asked
        // for, else A; each box's text is kept.
        boxes_ = new QTimer(window_.get());
        QObject::connect(boxes_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Each box once (boxes come and go at the same address).
            if (!box || box->property("answeredByTheTest").toBool()) return;
            box->setProperty("answeredByTheTest", true);
            seen_.push_back(box->text().toStdString());
            PadButton answer = PadButton::A;
            if (!answers_.empty()) {
                answer = answers_.front();
                answers_.pop_front();
            }
            Tap(answer);
        });
        boxes_->start(30);
        ASSERT_NO_FATAL_FAILURE(Plug());
    }
    void TearDown() override {
        if (HasFailure())
            for (const std::string& text : seen_) std::fprintf(stderr, "box seen: %s\n", text.c_str());
    }

    void Plug() {
        ASSERT_TRUE(pads_->PlugVirtual());
        ASSERT_TRUE(QTest::qWaitFor([&] { return window_->statusText() == "ゲームパッドを接続しました：" + kPadName; }, 5000))
            << window_->statusText().toStdString();
        EXPECT_TRUE(pads_->names().contains(kPadName));
    }
    void Unplug() {
        pads_->UnplugVirtual();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window_->statusText() == "ゲームパッドの接続が切れました：" + kPadName; },
                                    5000))
            << window_->statusText().toStdString();
        EXPECT_FALSE(pads_->names().contains(kPadName));
    }

    // A press of the virtual pad: down, read, up, read; then the window
    // acts on it from its event loop.
    void Tap(PadButton b) {
        ASSERT_TRUE(pads_->SetVirtualButton(b, true));
        pads_->PollNow();
        ASSERT_TRUE(pads_->SetVirtualButton(b, false));
        pads_->PollNow();
        QCoreApplication::processEvents();
    }

    // Moves the focus with the d-pad onto a button, as a player does who
    // looks at the screen: one step at a time towards it.
    bool FocusOn(const std::string& name) {
        QWidget* target = window_->view().WidgetOf(name);
        if (!target || !target->isVisible()) return false;
        for (int step = 0; step < 24; ++step) {
            QWidget* focus = window_->focusWidget();
            if (focus == target) return true;
            PadButton move = PadButton::Down;  // from nowhere: to the first button
            if (focus && focus->parentWidget() == target->parentWidget()) {
                const QPoint from = focus->geometry().center(), to = target->geometry().center();
                const int dx = to.x() - from.x(), dy = to.y() - from.y();
                if (std::abs(dy) > target->height() / 2) move = dy > 0 ? PadButton::Down : PadButton::Up;
                else move = dx > 0 ? PadButton::Right : PadButton::Left;
            }
            Tap(move);
        }
        return window_->focusWidget() == target;
    }

    bool Shows(const char* page) { return window_->app().form[page].visible; }

    // Plays a fight to its end with A alone: it reads on ("▼") and, at the
    // hero's turn, shows and then presses the first command, "アタック".
    // True when it ends back in the town (the seed is one the hero wins).
    bool FightToTheEnd() {
        for (int taps = 0; taps < 800; ++taps) {
            if (Shows("PageMain")) return true;
            if (Shows("PageDeath")) return false;
            Tap(PadButton::A);
        }
        return false;
    }
    Form& form() { return window_->app().form; }
    void Shot(const char* name) { window_->grab().save(QString(OSTREL_BUILD_DIR) + "/" + name); }

    ScopedRandom random_{3};
    QTemporaryDir data_;
    std::unique_ptr<MainWindow> window_;
    Gamepads* pads_ = nullptr;
    QTimer* boxes_ = nullptr;
    std::deque<PadButton> answers_;
    std::vector<std::string> seen_;
    int pressed_[8] = {};
};

// Reaches the town from the title: A shows the first button and presses it,
// then the sheet's "ＯＫ" below the name box.
#define TO_THE_TOWN()                           \
    do {                                        \
        Tap(PadButton::A);                      \
        Tap(PadButton::A);                      \
        ASSERT_TRUE(Shows("PageMake"));         \
        ASSERT_TRUE(FocusOn("ComMake4"));       \
        Tap(PadButton::A);                      \
        ASSERT_TRUE(Shows("PageMain"));         \
    } while (0)

TEST_F(Pad, PlaysFromTheTitleThroughTheShopAndAFightBackToTheTown) {
    Form& f = form();
    // The title: nothing has the focus; A shows the first button, A presses it.
    Tap(PadButton::A);
    EXPECT_EQ(window_->focusWidget(), window_->view().WidgetOf("ComTitle1"));
    EXPECT_TRUE(Shows("PageTitle"));
    Tap(PadButton::A);
    ASSERT_TRUE(Shows("PageMake"));

    // The sheet: roll again, then "ＯＫ" takes the name the box holds.
    ASSERT_TRUE(FocusOn("ComMake1"));
    const std::string firstName = f["TxtMake"].caption;
    const Long firstMoney = window_->app().game.hero.money;
    Tap(PadButton::A);
    const std::string name = f["TxtMake"].caption;
    EXPECT_TRUE(name != firstName || window_->app().game.hero.money != firstMoney) << "no second roll";
    ASSERT_FALSE(name.empty());
    Tap(PadButton::B);  // no way back from a new hero
    ASSERT_TRUE(Shows("PageMake"));
    ASSERT_TRUE(FocusOn("ComMake4"));
    Tap(PadButton::A);
    ASSERT_TRUE(Shows("PageMain"));
    EXPECT_EQ(TrimText(window_->app().game.hero.name), name);

    // The town's grid, walked as it looks.
    ASSERT_TRUE(FocusOn("ComMain01"));
    Shot("pad-town-1.png");
    Tap(PadButton::Right);
    EXPECT_EQ(window_->focusWidget(), window_->view().WidgetOf("ComMain05"));
    Shot("pad-town-2.png");
    Tap(PadButton::Down);
    EXPECT_EQ(window_->focusWidget(), window_->view().WidgetOf("ComMain10"));
    Shot("pad-town-3.png");

    // The shop: one purchase. An offer the hero cannot take is refused by
    // the shop; the next is tried, then the next shop.
    ASSERT_TRUE(FocusOn("ComMain05"));
    Tap(PadButton::A);
    ASSERT_TRUE(Shows("PageShop"));
    auto thanked = [&] { return f["LabShop10"].caption.rfind("毎度ありがとうございます。", 0) == 0; };
    for (int shop = 0; shop < 12 && !thanked(); ++shop) {
        for (int i = 0; i < 3 && !thanked(); ++i) {
            ASSERT_TRUE(FocusOn(ControlName("ComShop4", i)));
            Tap(PadButton::A);
            if (f.At("ComShop4", i).caption != "はい") continue;
            Tap(PadButton::A);  // "はい": the focus stays on it
            // A weapon asks for a hand, and what is there is traded in.
            for (int row = 0; row < 3 && !thanked(); ++row) {
                if (!f.At("ComShop3", row).visible) continue;
                ASSERT_TRUE(FocusOn(ControlName("ComShop3", row)));
                Tap(PadButton::A);
                if (f.At("ComShop3", row).visible && f.At("ComShop3", row).caption == "確認") Tap(PadButton::A);
            }
            if (!thanked() && f["ComShop1"].caption == "キャンセル") {
                Tap(PadButton::B);  // B cancels the question, as Escape does
                EXPECT_EQ(f["ComShop1"].caption, "EXIT");
            }
        }
        if (!thanked()) {
            ASSERT_TRUE(FocusOn("ComShop2"));
            Tap(PadButton::A);
        }
    }
    ASSERT_TRUE(thanked()) << f["LabShop10"].caption;
    Shot("pad-shop.png");
    Tap(PadButton::B);
    ASSERT_TRUE(Shows("PageMain"));

    // A fight to its end, back in the town.
    ASSERT_TRUE(FocusOn("ComMain06"));
    Tap(PadButton::A);
    ASSERT_TRUE(Shows("PageBattle"));
    Shot("pad-fight.png");
    ASSERT_TRUE(FightToTheEnd()) << f["LabBattle3"].caption;
    EXPECT_GT(window_->app().game.hero.hp, 0);
    EXPECT_TRUE(seen_.empty()) << seen_.front();
}

TEST_F(Pad, UnpluggedAndPluggedInAgainMidGame) {
    Form& f = form();
    TO_THE_TOWN();
    // A held direction moves, then repeats; pulled out while held, the pad
    // moves nothing more.
    ASSERT_TRUE(FocusOn("ComMain01"));
    const int right = int(PadButton::Right);
    const int before = pressed_[right];
    ASSERT_TRUE(pads_->SetVirtualButton(PadButton::Right, true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pressed_[right] >= before + 3; }, 5000)) << pressed_[right] - before;
    ASSERT_NO_FATAL_FAILURE(Unplug());
    const int atUnplug = pressed_[right];
    QWidget* focus = window_->focusWidget();
    QTest::qWait(DirectionRepeat::kFirstRepeatMs + 3 * DirectionRepeat::kRepeatMs);
    EXPECT_EQ(pressed_[right], atUnplug);
    EXPECT_EQ(window_->focusWidget(), focus);

    // Back in, and into a fight; out again in the middle of it, where the
    // fight waits; back in, and the fight goes on to its end.
    ASSERT_NO_FATAL_FAILURE(Plug());
    ASSERT_TRUE(FocusOn("ComMain06"));
    Tap(PadButton::A);
    ASSERT_TRUE(Shows("PageBattle"));
    Tap(PadButton::A);
    Tap(PadButton::A);
    ASSERT_NO_FATAL_FAILURE(Unplug());
    const std::string message = f["LabBattle3"].caption;
    QTest::qWait(300);
    EXPECT_EQ(f["LabBattle3"].caption, message);
    EXPECT_TRUE(Shows("PageBattle"));
    ASSERT_NO_FATAL_FAILURE(Plug());
    ASSERT_TRUE(FightToTheEnd()) << f["LabBattle3"].caption;
    // B leaves a service as Escape does.
    ASSERT_TRUE(FocusOn("ComMain02"));
    Tap(PadButton::A);
    ASSERT_TRUE(Shows("PageINN"));
    Tap(PadButton::B);
    EXPECT_TRUE(Shows("PageMain"));
}

TEST_F(Pad, BackWalksTheMenuBarAndBoxesTakeAAndB) {
    QMenuBar* bar = window_->menuBar();
    Tap(PadButton::A);
    Tap(PadButton::A);
    ASSERT_TRUE(Shows("PageMake"));
    // Back opens the menu bar at its first menu; B closes it.
    Tap(PadButton::Back);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), "file");
    Tap(PadButton::B);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(bar->activeAction(), nullptr);

    // "exit" asks; B answers No and the game goes on.
    Tap(PadButton::Back);
    Tap(PadButton::Right);
    ASSERT_NE(bar->activeAction(), nullptr);
    EXPECT_EQ(bar->activeAction()->text(), "exit");
    answers_.push_back(PadButton::B);
    Tap(PadButton::A);
    ASSERT_EQ(seen_.size(), 1u);
    EXPECT_EQ(seen_.back(), "ゲームを閉じますか？");
    EXPECT_FALSE(window_->app().ended());
    EXPECT_TRUE(Shows("PageMake"));

    // "version" tells; A closes its box. The menu has closed behind it.
    Tap(PadButton::Back);
    Tap(PadButton::Right);
    Tap(PadButton::Right);
    answers_.push_back(PadButton::A);
    Tap(PadButton::A);
    ASSERT_EQ(seen_.size(), 2u);
    EXPECT_EQ(seen_.back().rfind("オストレル", 0), 0u) << seen_.back();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(bar->activeAction(), nullptr);

    // Start presses a page's default button, and the sheet has none.
    Tap(PadButton::Start);
    EXPECT_TRUE(Shows("PageMake"));

    // A focused button that the game has disabled is not pressed, even
    // before the screen shows it: the focus goes to the first one a click
    // could press instead.
    ASSERT_TRUE(FocusOn("ComMake1"));
    const std::string name = form()["TxtMake"].caption;
    form()["ComMake1"].enabled = false;
    Tap(PadButton::A);
    EXPECT_EQ(form()["TxtMake"].caption, name);
    EXPECT_EQ(window_->focusWidget(), window_->view().WidgetOf("ComMake2"));
    form()["ComMake1"].enabled = true;

    // Down then A in a menu chooses its first item: "初めから", the title.
    Tap(PadButton::Back);
    Tap(PadButton::Down);
    Tap(PadButton::A);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(Shows("PageTitle"));
    EXPECT_FALSE(Shows("PageMake"));
}

}  // namespace
}  // namespace ostrel

int main(int argc, char** argv) {
    // The window's settings and files go to folders of this run.
    QTemporaryDir home;
    if (!home.isValid()) return 1;
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
    QApplication app(argc, argv);
    ostrel::SetUpFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
