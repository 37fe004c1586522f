// The window with a screen reader: every control it can reach has a name,
// names come from the game (a picture's subject, a page's title), a new
// battle message is announced, and the keyboard reaches every button in
// reading order, the focused one framed.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <set>

#include "core/records.h"
#include "core/text.h"
#include "pages/battle/battle_page.h"
#include "tests/gui/gui_support.h"
#include "ui/qt/main_window.h"
#include "ui/record/recording.h"

#ifdef OSTREL_QPA_ACCESSIBILITY
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#endif

namespace ostrel {
namespace {

using testing::Press;
using testing::Screenshot;

// A caption as the window shows it: its line breaks as new lines.
std::string Shown(std::string caption) {
    std::replace(caption.begin(), caption.end(), '\r', '\n');
    return caption;
}

// One widget's interface: the object and what a screen reader reads.
struct Reached {
    QObject* object;
    QString name;
    QAccessible::Role role;
};

// Walks the accessibility tree from `root` as a screen reader does, over
// everything not invisible.
void Walk(QAccessibleInterface* iface, std::vector<Reached>* out) {
    if (!iface || iface->state().invisible) return;
    out->push_back({iface->object(), iface->text(QAccessible::Name), iface->role()});
    for (int i = 0; i < iface->childCount(); ++i) Walk(iface->child(i), out);
}

// Every visible control of the pages shown that a screen reader cannot
// reach or reads as nothing.
std::vector<std::string> Unnamed(MainWindow& window, std::map<std::string, Reached>* byControl = nullptr) {
    window.view().Sync();
    std::vector<Reached> reached;
    for (const std::string& page : window.app().form.VisiblePages())
        Walk(QAccessible::queryAccessibleInterface(window.view().WidgetOf(page)), &reached);
    std::vector<std::string> faults;
    for (const auto& c : window.app().form.controls()) {
        QWidget* w = window.view().WidgetOf(c->name);
        if (!w || !w->isVisible()) continue;
        auto it = std::find_if(reached.begin(), reached.end(), [w](const Reached& r) { return r.object == w; });
        if (it == reached.end()) faults.push_back(c->name + " is not reached");
        else if (it->name.trimmed().isEmpty()) faults.push_back(c->name + " has no name");
        else if (byControl) (*byControl)[c->name] = *it;
    }
    return faults;
}

// What the screen reader was told: (widget, event type) in order.
std::vector<std::pair<QObject*, QAccessible::Event>>& Told() {
    static std::vector<std::pair<QObject*, QAccessible::Event>> told;
    return told;
}
void Listen(QAccessibleEvent* e) { Told().push_back({e->object(), e->type()}); }

TEST(ScreenReader, EveryVisibleControlHasANameFromTheGame) {
    MainWindow window(OSTREL_BUILD_DIR);
    window.Start(true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Form& form = window.app().form;
    std::map<std::string, Reached> read;

    auto expectNamed = [&](const char* where) {
        SCOPED_TRACE(where);
        read.clear();
        for (const std::string& fault : Unnamed(window, &read)) ADD_FAILURE() << fault;
    };
    expectNamed("title");
    EXPECT_EQ(read["PageTitle"].name, "タイトル");
    EXPECT_EQ(read["PageTitle"].role, QAccessible::Pane);
    EXPECT_EQ(read["ComTitle1"].name, "Start");
    EXPECT_EQ(read["ComTitle1"].role, QAccessible::Button);

    Press(window, "ComTitle1");
    expectNamed("character sheet");
    EXPECT_EQ(read["PageMake"].name, "ステータス");
    EXPECT_EQ(read["PicMake"].name, "主人公の肖像");
    EXPECT_EQ(read["PicMake"].role, QAccessible::Graphic);
    EXPECT_EQ(read["TxtMake"].name, "名前");
    auto* number = QAccessible::queryAccessibleInterface(window.view().WidgetOf("LabMake3(0)"));
    EXPECT_EQ(number->text(QAccessible::Description), "ＨＰ");

    Press(window, "ComMake4");
    expectNamed("town");
    EXPECT_EQ(read["PageMain"].name, "街");
    EXPECT_EQ(read["ImgS(0)"].name, "主人公の肖像");
    EXPECT_FALSE(read["ImgS(4)"].name.isEmpty());

    Press(window, "ComMain06");
    const std::string opponent = TrimText(window.app().game.combatants[1].name);
    ASSERT_FALSE(opponent.empty());
    for (int step = 0; form["PageBattle"].visible; ++step) {
        ASSERT_LT(step, 400) << "the fight does not end";
        expectNamed(("battle, step " + std::to_string(step)).c_str());
        if (step == 0) {
            EXPECT_EQ(read["PageBattle"].name, "戦闘");
            EXPECT_EQ(read["ImgBattle"].name.toStdString(), opponent);
            EXPECT_EQ(read["LabBattle3"].name.toStdString(), Shown(form["LabBattle3"].caption));
        }
        Press(window, form["ComBattle2"].visible ? "ComBattle2" : "ComBattle1");
    }
}

#ifdef OSTREL_QPA_ACCESSIBILITY
// Qt tells a screen reader only while one listens; the offscreen platform
// has none, so the test listens in its place.
class Listening : public ::testing::Test {
protected:
    void SetUp() override {
        platform_ = QGuiApplicationPrivate::platformIntegration()->accessibility();
        ASSERT_NE(platform_, nullptr);
        platform_->setActive(true);
        previous_ = QAccessible::installUpdateHandler(Listen);
        Told().clear();
    }
    void TearDown() override {
        QAccessible::installUpdateHandler(previous_);
        platform_->setActive(false);
    }
    QPlatformAccessibility* platform_ = nullptr;
    QAccessible::UpdateHandler previous_ = nullptr;
};

bool WasTold(QObject* object, QAccessible::Event type) {
    return std::any_of(Told().begin(), Told().end(),
                       [&](const auto& e) { return e.first == object && e.second == type; });
}

TEST_F(Listening, ANewPageAndEachNewBattleMessageAreAnnounced) {
    MainWindow window(OSTREL_BUILD_DIR);
    window.Start(true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    Press(window, "ComTitle1");
    Press(window, "ComMake4");
    Form& form = window.app().form;
    QWidget* page = window.view().WidgetOf("PageBattle");
    QWidget* message = window.view().WidgetOf("LabBattle3");
    Told().clear();
    Press(window, "ComMain06");
    // The page takes the keyboard, which names it.
    EXPECT_TRUE(WasTold(page, QAccessible::Focus));
    int announced = 0;
    for (int step = 0; form["PageBattle"].visible && step < 400; ++step) {
        const std::string before = form["LabBattle3"].caption;
        Told().clear();
        if (form["ComBattle2"].visible) Press(window, "ComBattle2");
        else QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        if (!form["PageBattle"].visible) break;
        const bool changed = form["LabBattle3"].caption != before;
        EXPECT_EQ(WasTold(message, QAccessible::NameChanged), changed) << "step " << step << ": " << before;
        if (changed) {
            ++announced;
            // An emptied message line reads as what it is.
            const std::string caption = form["LabBattle3"].caption;
            EXPECT_EQ(QAccessible::queryAccessibleInterface(message)->text(QAccessible::Name).toStdString(),
                      caption.empty() ? "メッセージ" : Shown(caption));
        }
    }
    EXPECT_GT(announced, 2);
}
#endif

// The names of the buttons Tab reaches from the page, in order, once round.
std::vector<std::string> TabRound(MainWindow& window, const std::string& page) {
    QWidget* start = window.view().WidgetOf(page);
    start->setFocus(Qt::TabFocusReason);
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        if (focus == start || !focus) break;
        names.push_back(focus->accessibleName().toStdString());
    }
    return names;
}

TEST(Keyboard, TabReachesTheButtonsInReadingOrderAndEnterPressesOnlyTheFocusedOne) {
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    MainWindow window(GameFolders{data.path(), OSTREL_BUILD_DIR, false});
    window.Start(true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    Form& form = window.app().form;
    EXPECT_EQ(TabRound(window, "PageTitle"), (std::vector<std::string>{"Start", "Continue"}));
    Press(window, "ComTitle1");
    // The sheet: the portrait's buttons, the name, then the foot.
    EXPECT_EQ(TabRound(window, "PageMake"),
              (std::vector<std::string>{"名前", "オリジナル", "他", "作り直す", "ＯＫ"}));
    Press(window, "ComMake4");
    // The town by rows of three, left to right; hidden buttons are passed.
    std::vector<std::string> expected{"ステータスを見る", "物屋", "フリーファイト", "宿屋", "魔法"};
    if (form["ComMain07"].visible) expected.push_back("ＢＯＳＳ");
    expected.push_back("セーブ屋");
    if (form["ComMain08"].visible) expected.push_back(form["ComMain08"].caption);
    expected.push_back("強さ屋");
    if (form["ComMain09"].visible) expected.push_back(form["ComMain09"].caption);
    EXPECT_EQ(TabRound(window, "PageMain"), expected);

    // The focused button wears its frame; the others do not.
    auto* fight = static_cast<QPushButton*>(window.view().WidgetOf("ComMain06"));
    auto* inn = window.view().WidgetOf("ComMain02");
    fight->setFocus(Qt::TabFocusReason);
    const QColor mark(0, 90, 200);
    EXPECT_EQ(fight->grab().toImage().pixelColor(2, fight->height() / 2), mark);
    EXPECT_NE(inn->grab().toImage().pixelColor(2, inn->height() / 2), mark);
    Screenshot(window, "screenshot-focus.png");

    // Enter on the focused button presses it, once.
    ASSERT_TRUE(window.StartRecording(data.filePath("keys.jsonl")));
    QTest::keyClick(fight, Qt::Key_Return);
    ASSERT_TRUE(form["PageBattle"].visible);
    // In the fight the page keeps the keyboard, so Enter reads on; Tab
    // reaches the commands when they come, and Enter on one presses it
    // alone, never also "▼".
    QWidget* battle = window.view().WidgetOf("PageBattle");
    EXPECT_TRUE(battle->hasFocus());
    for (int keys = 0; form["PageBattle"].visible && !form["ComBattle2"].visible; ++keys) {
        ASSERT_LT(keys, 100);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    if (!form["PageBattle"].visible) GTEST_SKIP() << "the fight ended before the hero's turn";
    std::vector<std::string> commands = TabRound(window, "PageBattle");
    ASSERT_GE(commands.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(commands.begin(), commands.begin() + 3),
              (std::vector<std::string>{"アタック", "ガード", "逃走"}));
    QWidget* attack = window.view().WidgetOf("ComBattle2");
    attack->setFocus(Qt::TabFocusReason);
    QTest::keyClick(attack, Qt::Key_Return);
    window.StopRecording();
    QFile file(data.filePath("keys.jsonl"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::vector<std::string> clicks;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (auto command = CommandOfRecordedLine(line.toStdString()); command && command->rfind("click", 0) == 0)
            clicks.push_back(*command);
    ASSERT_GE(clicks.size(), 2u);
    EXPECT_EQ(clicks.front(), "click ComMain06");
    EXPECT_EQ(clicks.back(), "click ComBattle2");
    EXPECT_EQ(std::count(clicks.begin(), clicks.end(), "click ComMain06"), 1);
    // After the command the keyboard is back with the page, for "▼".
    EXPECT_TRUE(battle->hasFocus());
}

}  // namespace
}  // namespace ostrel
