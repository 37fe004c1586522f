// A game recorded in the real window plays again in the headless player to
// the same state, the same pages and the same texts; a recording survives
// the unexpected-error box.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <sstream>

#include "core/random.h"
#include "core/records.h"
#include "tests/gui/gui_support.h"
#include "ui/play/player.h"
#include "ui/play/record_json.h"
#include "ui/play/replay.h"
#include "ui/qt/main_window.h"
#include "ui/record/recording.h"

namespace ostrel {
namespace {

using testing::Press;

// A program folder of its own with the build's pictures, for the window and
// the headless player alike.
struct GameFolder {
    QTemporaryDir dir;
    GameFolder() {
        EXPECT_TRUE(dir.isValid());
        for (const char* pictures : {"cg", "pics"})
            EXPECT_TRUE(QFile::link(QString(OSTREL_BUILD_DIR) + "/" + pictures, dir.filePath(pictures)));
    }
    QString path() const { return dir.path(); }
    QString file(const char* name) const { return dir.filePath(name); }
};

// Answers the next message box with `button` once it is open; `seen` runs
// while it is.
// Each look schedules the next itself, so nothing refers to itself and
// nothing is left behind once the box is answered.
void LookForBox(QMessageBox::StandardButton button, std::function<void()> seen, int tries) {
    QTimer::singleShot(10, [=] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            if (seen) seen();
            box->button(button)->click();
        } else if (tries + 1 < 200) {
            LookForBox(button, seen, tries + 1);
        }
    });
}

void AnswerNextBox(QMessageBox::StandardButton button, std::function<void()> seen = {}) {
    LookForBox(button, std::move(seen), 0);
}

void Menu(MainWindow& window, const QString& caption) {
    for (QAction* top : window.menuBar()->actions()) {
        if (top->text() == caption) return top->trigger();
        if (top->menu())
            for (QAction* a : top->menu()->actions())
                if (a->text() == caption) return a->trigger();
    }
    ADD_FAILURE() << "no menu command " << caption.toStdString();
}

// Fights with the mouse for the commands and Enter for "▼" until the
// fight (and a story it may tell) is over.
void Fight(MainWindow& window) {
    Form& form = window.app().form;
    for (int step = 0; form["PageBattle"].visible || form["PageStory"].visible; ++step) {
        ASSERT_LT(step, 400) << "the fight does not end";
        if (form["ComBattle2"].visible && form["PageBattle"].visible) Press(window, "ComBattle2");
        else {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr) << "step " << step;
            QTest::keyClick(focus, Qt::Key_Return);
        }
    }
}

// What the game shows and holds: the `state` of the headless player, the
// visible pages, and every control's text, visibility and place.
struct Seen {
    QJsonObject state;
    std::vector<std::string> pages;
    std::vector<std::string> controls;
};

Seen SeenIn(Form1& app) {
    Seen seen{StateJson(app.game), app.form.VisiblePages(), {}};
    for (const auto& c : app.form.controls())
        seen.controls.push_back(c->name + " " + c->caption + (c->visible ? " visible " : " hidden ") +
                                (c->enabled ? "enabled " : "disabled ") + std::to_string(c->left) + "," +
                                std::to_string(c->top) + " " + PictureSummary(c->picture));
    return seen;
}

// Plays the recording in the headless player in `folder`; what it ends
// with, and its answers.
Seen Replayed(const QString& folder, const QString& recording, std::string* answers) {
    ScopedRandom guard(12345);  // any seed: every draw comes from the recording
    std::ostringstream out, errors;
    Player::Options options;
    options.folder = folder.toStdString();
    options.seed = 12345;
    Player player(options, out);
    std::ifstream in(recording.toStdString(), std::ios::binary);
    EXPECT_EQ(Replay(player, in, errors), ReplayEnd::Done) << errors.str();
    *answers = out.str();
    return SeenIn(player.app());
}

std::vector<std::string> Commands(const QString& recording) {
    QFile file(recording);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    std::vector<std::string> out;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (auto command = CommandOfRecordedLine(line.toStdString()); command && !command->empty())
            out.push_back(*command);
    return out;
}

bool Has(const std::vector<std::string>& commands, const std::string& prefix) {
    return std::any_of(commands.begin(), commands.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
}

void ExpectSame(const Seen& window, const Seen& replay) {
    EXPECT_EQ(QJsonDocument(window.state).toJson().toStdString(), QJsonDocument(replay.state).toJson().toStdString());
    EXPECT_EQ(window.pages, replay.pages);
    ASSERT_EQ(window.controls.size(), replay.controls.size());
    for (std::size_t i = 0; i < window.controls.size(); ++i) EXPECT_EQ(window.controls[i], replay.controls[i]);
}

TEST(Replay, AGameRecordedInTheWindowPlaysAgainHeadless) {
    GameFolder folder;
    const QString recording = folder.file("game.jsonl");
    MainWindow window(GameFolders{folder.path(), folder.path(), true});
    ASSERT_TRUE(window.StartRecording(recording));
    window.Start(true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    Form& form = window.app().form;

    QTest::qWait(200);  // the title's ticker runs
    Press(window, "LabTitle1");  // the title shakes, by two random draws
    QTest::qWait(200);
    AnswerNextBox(QMessageBox::Ok);
    Menu(window, "version");  // a box; the ticker waits while it is open
    AnswerNextBox(QMessageBox::No);
    Menu(window, "exit");  // answered "no"
    ASSERT_FALSE(window.app().ended());
    // The offscreen platform gives the window back the keyboard only when asked.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    Press(window, "ComTitle1");
    Press(window, "ComMake1");  // another roll
    auto* name = qobject_cast<QLineEdit*>(window.view().WidgetOf("TxtMake"));
    ASSERT_NE(name, nullptr);
    name->setFocus();
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, " Yu");  // a name that begins with a space
    EXPECT_EQ(form["TxtMake"].caption, " Yu");
    Press(window, "ComMake4");
    ASSERT_TRUE(form["PageMain"].visible);
    Press(window, "ComMain06");
    Fight(window);
    window.StopRecording();
    const Seen played = SeenIn(window.app());

    const std::vector<std::string> commands = Commands(recording);
    for (const char* kind : {"tick", "rnd ", "click LabTitle1", "menu version", "answer ok", "answer no", "menu exit",
                             "type TxtMake  Yu", "click ComMake4", "click ComBattle"})
        EXPECT_TRUE(Has(commands, kind)) << kind;

    std::string answers;
    const Seen replayed = Replayed(folder.path(), recording, &answers);
    EXPECT_EQ(answers.find("\"error\""), std::string::npos) << answers;
    ExpectSame(played, replayed);
}

// The menu's recording starts the game again from the title, as a fresh
// program does, so a replay from a fresh start reaches the same game.
TEST(Replay, TheMenuRecordsFromTheTitleIntoTheDataFolder) {
    GameFolder folder;
    MainWindow window(GameFolders{folder.path(), folder.path(), true});
    window.Start(true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Press(window, "ComTitle1");
    Press(window, "ComMake4");
    ASSERT_TRUE(window.app().form["PageMain"].visible);
    // Asked first, for the game in play is left.
    AnswerNextBox(QMessageBox::No);
    EXPECT_TRUE(window.RecordFromTheTitle().isEmpty());
    EXPECT_FALSE(window.isRecording());
    EXPECT_TRUE(window.app().form["PageMain"].visible);
    AnswerNextBox(QMessageBox::Yes);
    const QString recording = window.RecordFromTheTitle();
    ASSERT_FALSE(recording.isEmpty());
    EXPECT_TRUE(window.isRecording());
    EXPECT_EQ(QFileInfo(recording).dir().path(), folder.file("records"));
    EXPECT_EQ(window.statusText(), "記録中：records/" + QFileInfo(recording).fileName());
    Form& form = window.app().form;
    EXPECT_EQ(form.VisiblePages(), std::vector<std::string>{"PageTitle"});
    EXPECT_TRUE(TrimText(window.app().game.hero.name).empty()) << "the hero of the game before";
    QTest::qWait(100);
    Press(window, "ComTitle1");
    Press(window, "ComMake4");
    Press(window, "ComMain02");  // the inn
    Press(window, "ComINN1");
    window.StopRecording();
    EXPECT_FALSE(window.isRecording());
    const Seen played = SeenIn(window.app());
    std::string answers;
    ExpectSame(played, Replayed(folder.path(), recording, &answers));
}

TEST(Replay, TheUnexpectedErrorBoxLeavesTheRecordingWholeOnDisk) {
    GameFolder folder;
    // A folder where the save should be: every save fails with error 75.
    ASSERT_TRUE(QDir(folder.path()).mkdir("save.dat"));
    // Test mode, for the money a save costs.
    QFile master(folder.file("master.txt"));
    ASSERT_TRUE(master.open(QIODevice::WriteOnly));
    master.write("PlumOrchid\r\n");
    master.close();

    const QString recording = folder.file("bug.jsonl");
    MainWindow window(GameFolders{folder.path(), folder.path(), true});
    ASSERT_TRUE(window.StartRecording(recording));
    window.Start(true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Form& form = window.app().form;
    Press(window, "ComTitle1");
    Press(window, "ComMake4");
    ASSERT_GT(window.app().game.hero.money, 0);
    for (int i = 0; i < 8; ++i) Press(window, "ComTest1");
    Press(window, "ComMain03");

    std::vector<std::string> whileOpen;
    AnswerNextBox(QMessageBox::Ok, [&] { whileOpen = Commands(recording); });
    Press(window, "ComSave1");
    ASSERT_FALSE(whileOpen.empty()) << "no box";
    // The file on disk, while the box is open: every step so far, the save
    // last, then the box.
    EXPECT_EQ(whileOpen[whileOpen.size() - 2], "click ComSave1");
    EXPECT_EQ(whileOpen.back().rfind("# box: オストレル: 予想外のエラーです。『エラー75番』", 0), 0u) << whileOpen.back();
    EXPECT_EQ(std::count(whileOpen.begin(), whileOpen.end(), "click ComTest1"), 8);
    EXPECT_TRUE(form["PageSave"].visible);
    Press(window, "ComSave2");
    window.StopRecording();
    const Seen played = SeenIn(window.app());

    // The bug report's steps bring the same box, and the same game.
    std::string answers;
    const Seen replayed = Replayed(folder.path(), recording, &answers);
    EXPECT_NE(answers.find("予想外のエラーです。『エラー75番』"), std::string::npos) << answers;
    ExpectSame(played, replayed);
}

}  // namespace
}  // namespace ostrel
