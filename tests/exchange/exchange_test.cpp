// Exchanging characters in the real window, on an X server and a session
// bus of the test's own (dbus-run-session, under_xvfb.sh): files dropped on
// the window or chosen in the menu's dialog are received into dat/ and one
// box says what became of each; "send" shows rak.dat in a file manager (one
// this test plays on the bus) or opens the data folder (an xdg-open of this
// test); a receive is recorded and played again by the headless player.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/random.h"
#include "core/records.h"
#include "persist/rasetsu.h"
#include "persist/save_file.h"
#include "tests/support/sample_hero.h"
#include "ui/play/player.h"
#include "ui/play/replay.h"
#include "ui/qt/main_window.h"

namespace ostrel {

// The file manager of the test: it answers freedesktop's FileManager1 on
// the session bus and notes each call.
class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    QStringList calls;

public slots:
    void ShowItems(const QStringList& uris, const QString&) { calls << "ShowItems " + uris.join(' '); }
    void ShowFolders(const QStringList& uris, const QString&) { calls << "ShowFolders " + uris.join(' '); }
};

namespace {

// The folder of this run's fake xdg-open and the file it writes.
QString FakeOpenerFolder() { return QDir::temp().filePath("ostrel-exchange-opener-" + QString::number(getpid())); }
QString OpenedLog() { return FakeOpenerFolder() + "/opened.txt"; }

std::string Framed(Byte kind, int variant) {
    return EncodeSaveFile(SaveFile{kind, testing::SampleHero(variant), Progress{6, 6, 0}});
}

QString NameOf(int variant) { return QString::fromStdString(TrimText(testing::SampleHero(variant).name)); }

std::string Bytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "(none)";
    return f.readAll().toStdString();
}

void Write(const QString& path, const std::string& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Every name of a folder with its bytes (a folder inside as "folder").
std::map<QString, std::string> Listing(const QString& folder) {
    std::map<QString, std::string> names;
    for (const QFileInfo& info :
         QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        names[info.fileName()] = info.isDir() ? "folder" : Bytes(info.filePath());
    return names;
}

class Exchange : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(data_.isValid() && downloads_.isValid());
        window_ = std::make_unique<MainWindow>(GameFolders{data_.path(), OSTREL_BUILD_DIR, false});
        window_->Start(false);
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        // Every box is read, shown in a picture when asked, and closed.
        boxes_ = new QTimer(window_.get());
        QObject::connect(boxes_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box->property("seenByTheTest").toBool()) return;
            box->setProperty("seenByTheTest", true);
            seen_ << box->windowTitle() + "|" + box->text();
            if (!boxShot_.isEmpty()) {
                box->grab().save(QString(OSTREL_BUILD_DIR) + "/" + boxShot_);
                boxShot_.clear();
            }
            box->accept();
        });
        boxes_->start(20);
    }

    QString Download(const QString& name, const std::string& bytes) {
        const QString path = downloads_.filePath(name);
        Write(path, bytes);
        return path;
    }
    QString Dat(int n) const { return data_.filePath("dat/" + QString::number(n) + ".dat"); }
    bool WaitForBoxes(int count) {
        return QTest::qWaitFor([&] { return seen_.size() >= count && !QApplication::activeModalWidget(); }, 10000);
    }
    QAction* MenuAction(const QString& caption) {
        for (QAction* top : window_->menuBar()->actions())
            if (top->menu())
                for (QAction* a : top->menu()->actions())
                    if (a->text() == caption) return a;
        return nullptr;
    }

    // Drags `urls` (or `text`) over the control `name` and drops them there,
    // as the platform hands a drag to the window: the enter, a move, the drop.
    // Whether the window took the drag.
    bool Drop(const std::string& name, const QList<QUrl>& urls, const QString& text = {},
              Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction) {
        QWidget* target = window_->view().WidgetOf(name);
        EXPECT_NE(target, nullptr) << name;
        if (!target) return false;
        // File managers put the files' names as text beside their URLs.
        QMimeData mime;
        QStringList names;
        for (const QUrl& url : urls) names << url.toString(QUrl::PreferLocalFile);
        if (!urls.isEmpty()) mime.setUrls(urls);
        mime.setText(text.isEmpty() ? names.join('\n') : text);
        const QPoint at = target->rect().center();
        // A file manager proposes a move where it can; the window takes a
        // copy, so the file manager never removes the file.
        QDragEnterEvent enter(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted()) return false;
        EXPECT_EQ(enter.dropAction(), Qt::CopyAction) << "the files are only read";
        QDragMoveEvent move(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        EXPECT_TRUE(move.isAccepted());
        EXPECT_EQ(move.dropAction(), Qt::CopyAction) << "the files are only read";
        QDropEvent drop(QPointF(at), actions, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        EXPECT_EQ(drop.dropAction(), Qt::CopyAction) << "the files are only read";
        return drop.isAccepted();
    }

    ScopedRandom random_{3};
    QTemporaryDir data_, downloads_;
    std::unique_ptr<MainWindow> window_;
    QTimer* boxes_ = nullptr;
    QStringList seen_;
    QString boxShot_;  // the picture the next box is saved as
};

TEST_F(Exchange, ADropOfSeveralFilesReceivesEachAndOneBoxSaysWhatBecameOfThem) {
    // On the sheet, over the name box: files go to the window, not into the box.
    QTest::mouseClick(window_->view().WidgetOf("ComTitle1"), Qt::LeftButton);
    ASSERT_TRUE(window_->app().form["PageMake"].visible);
    const std::string name = window_->app().form["TxtMake"].caption;

    const QList<QUrl> urls = {
        QUrl::fromLocalFile(Download("rak.dat", Framed(kKindExported, 0))),
        QUrl::fromLocalFile(Download("from a friend.dat", Framed(kKindExported, 1))),
        QUrl::fromLocalFile(Download("notes.txt", "not a character")),
        QUrl::fromLocalFile(Download("save.dat", Framed(kKindSavedGame, 1))),
        QUrl::fromLocalFile(Download("short.dat", Framed(kKindExported, 1).substr(0, 30000))),
        QUrl::fromLocalFile(Download("again.dat", Framed(kKindExported, 0))),
    };
    ASSERT_TRUE(QDir(downloads_.path()).mkdir("folder.dat"));
    QList<QUrl> all = urls;
    all << QUrl::fromLocalFile(downloads_.filePath("folder.dat"));
    const auto sent = Listing(downloads_.path());

    boxShot_ = "exchange-drop-box.png";
    ASSERT_TRUE(Drop("TxtMake", all));
    ASSERT_TRUE(WaitForBoxes(1));
    ASSERT_EQ(seen_.size(), 1) << "one box for all the files";
    const QString a = NameOf(0), b = NameOf(1);
    EXPECT_EQ(seen_[0].toStdString(),
              ("オストレル|rak.dat：『" + a + "』を 1 番に迎えました。\n" + "from a friend.dat：『" + b +
               "』を 2 番に迎えました。\n" +
               "notes.txt：オストレルのファイルではありません。洗礼屋で書き出した rak.dat を選んで下さい。\n" +
               "save.dat：これはセーブデータです。受け取れるのは、洗礼屋で書き出した rak.dat です。\n" +
               "short.dat：ファイルが途中で切れています。もう一度送ってもらって下さい。\n" + "again.dat：『" + a +
               "』はもう 1 番にいます。\n" + "folder.dat：フォルダや装置などで、ふつうのファイルではありません。")
                  .toStdString());
    EXPECT_EQ(window_->statusText(), "『" + a + "』を 1 番、『" + b + "』を 2 番に迎えました。");
    EXPECT_EQ(window_->app().form["TxtMake"].caption, name) << "nothing typed into the name box";
    EXPECT_EQ(Bytes(Dat(1)), Framed(kKindExported, 0));
    EXPECT_EQ(Bytes(Dat(2)), Framed(kKindExported, 1));
    EXPECT_EQ(Listing(data_.filePath("dat")).size(), 2u);
    EXPECT_EQ(Listing(downloads_.path()), sent) << "the files dropped stay as they were";
    window_->grab().save(QString(OSTREL_BUILD_DIR) + "/exchange-after-drop.png");

    // One file: its sentence alone. Text, a web address, or files mixed
    // with one, are no drop of files.
    seen_.clear();
    ASSERT_TRUE(Drop("LabMakeName", {QUrl::fromLocalFile(downloads_.filePath("from a friend.dat"))}));
    ASSERT_TRUE(WaitForBoxes(1));
    EXPECT_EQ(seen_.value(0), "オストレル|『" + b + "』はもう 2 番にいます。");
    EXPECT_FALSE(Drop("LabMakeName", {}, "some text"));
    EXPECT_FALSE(Drop("LabMakeName", {QUrl("https://example.org/rak.dat")}));
    EXPECT_FALSE(Drop("LabMakeName", {urls[1], QUrl("https://example.org/rak.dat")}));
    EXPECT_FALSE(Drop("LabMakeName", {urls[1]}, {}, Qt::MoveAction)) << "a drag that can only move";
    QTest::qWait(100);
    EXPECT_EQ(seen_.size(), 1);
    EXPECT_EQ(window_->app().form["TxtMake"].caption, name);
}

TEST_F(Exchange, TheMenuChoosesSeveralFilesInADialog) {
    Download("one.dat", Framed(kKindExported, 0));
    Download("two.dat", Framed(kKindRasetsuReturned, 1));
    QAction* receive = MenuAction("羅刹を受け取る…");
    ASSERT_NE(receive, nullptr);
    bool chosen = false;
    auto choose = [&](bool accept) {
        QTimer::singleShot(50, [&, accept] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            chosen = true;
            EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
            dialog->setDirectory(downloads_.path());
            if (!accept) return dialog->reject();
            auto* names = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(names, nullptr) << "Qt's own dialog";
            names->setText(R"("one.dat" "two.dat")");
            dialog->grab().save(QString(OSTREL_BUILD_DIR) + "/exchange-dialog.png");
            QTest::keyClick(names, Qt::Key_Return);
        });
    };
    choose(false);
    receive->trigger();
    EXPECT_TRUE(chosen);
    EXPECT_TRUE(seen_.isEmpty()) << "cancelled: nothing";
    EXPECT_FALSE(QFileInfo::exists(data_.filePath("dat/1.dat")));

    chosen = false;
    choose(true);
    receive->trigger();
    EXPECT_TRUE(chosen);
    ASSERT_TRUE(WaitForBoxes(1));
    EXPECT_EQ(seen_.value(0), "オストレル|one.dat：『" + NameOf(0) + "』を 1 番に迎えました。\ntwo.dat：『" +
                                  NameOf(1) + "』を 2 番に迎えました。");
    EXPECT_EQ(Bytes(Dat(1)), Framed(kKindExported, 0));
    EXPECT_EQ(Bytes(Dat(2)), Framed(kKindRasetsuReturned, 1));
}

TEST_F(Exchange, SendShowsRakDatInTheFileManagerOrOpensTheFolder) {
    QAction* send = MenuAction("羅刹を送る（rak.dat を表示）…");
    ASSERT_NE(send, nullptr);
    const QString folderUrl = QUrl::fromLocalFile(data_.path()).toString();
    const QString rakUrl = QUrl::fromLocalFile(data_.filePath("rak.dat")).toString();

    // A file manager on the bus.
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "ostrel-fake-file-manager");
    ASSERT_TRUE(bus.isConnected()) << "no session bus: run under dbus-run-session";
    FakeFileManager manager;
    ASSERT_TRUE(bus.registerObject("/org/freedesktop/FileManager1", &manager, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(bus.registerService("org.freedesktop.FileManager1"));

    // No rak.dat yet: the box says how to make one, and the folder is shown.
    send->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !manager.calls.isEmpty(); }, 10000));
    EXPECT_EQ(manager.calls, QStringList{"ShowFolders " + folderUrl});
    ASSERT_EQ(seen_.size(), 1);
    EXPECT_TRUE(seen_[0].contains("rak.dat はまだありません。")) << seen_[0].toStdString();
    EXPECT_TRUE(seen_[0].contains("洗礼屋")) << seen_[0].toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window_->statusText().startsWith("データの場所を開きました"); }, 5000));

    // With rak.dat: selected in its folder, and no box.
    ASSERT_TRUE(WriteExport(data_.path().toStdString(), testing::SampleHero(0), Progress{6, 6, 0}));
    manager.calls.clear();
    send->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !manager.calls.isEmpty(); }, 10000));
    EXPECT_EQ(manager.calls, QStringList{"ShowItems " + rakUrl});
    ASSERT_TRUE(QTest::qWaitFor([&] { return window_->statusText().startsWith("rak.dat を表示しました"); }, 5000));
    EXPECT_EQ(seen_.size(), 1);

    // No file manager on the bus: the desktop's opener gets the folder.
    ASSERT_TRUE(bus.unregisterService("org.freedesktop.FileManager1"));
    QDBusConnection::disconnectFromBus("ostrel-fake-file-manager");
    QFile::remove(OpenedLog());
    send->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(OpenedLog()).size() > 0; }, 10000)) << "xdg-open was not run";
    EXPECT_EQ(QString::fromStdString(Bytes(OpenedLog())).trimmed(), folderUrl);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window_->statusText().startsWith("データの場所を開きました"); }, 5000));
    EXPECT_TRUE(manager.calls.size() == 1) << "the file manager is asked no more";
}

// A receive is an input of the game: recorded as the headless player's
// "receive FILE", it plays again to the same dat/.
TEST_F(Exchange, AReceiveIsRecordedAndPlayedAgain) {
    const QString recording = data_.filePath("received.jsonl");
    ASSERT_TRUE(window_->StartRecording(recording));
    const QString file = Download("rak.dat", Framed(kKindExported, 1));
    ASSERT_TRUE(Drop("LabTitle1", {QUrl::fromLocalFile(file)}));
    ASSERT_TRUE(WaitForBoxes(1));
    window_->StopRecording();
    const std::string lines = Bytes(recording);
    EXPECT_NE(lines.find("\"receive " + file.toStdString() + "\""), std::string::npos) << lines;

    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    std::ostringstream out, errors;
    Player::Options options;
    options.seed = 1;
    options.folder = other.path().toStdString();
    Player player(options, out);
    std::ifstream in(recording.toStdString());
    EXPECT_EQ(Replay(player, in, errors), ReplayEnd::Done) << errors.str();
    EXPECT_NE(out.str().find(R"("code":"received")"), std::string::npos) << out.str();
    EXPECT_EQ(Listing(other.filePath("dat")), Listing(data_.filePath("dat")));
}

}  // namespace
}  // namespace ostrel

int main(int argc, char** argv) {
    // The window's settings and files go to folders of this run; "xdg-open"
    // is this test's, which notes what it was asked to open.
    QTemporaryDir home;
    if (!home.isValid()) return 1;
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
    const QString opener = ostrel::FakeOpenerFolder();
    QDir().mkpath(opener);
    {
        QFile script(opener + "/xdg-open");
        if (!script.open(QIODevice::WriteOnly)) return 1;
        script.write(("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + ostrel::OpenedLog() + "'\n").toUtf8());
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    qputenv("PATH", (opener + ":" + qgetenv("PATH")).toUtf8());
    int status = 1;
    {
        QApplication app(argc, argv);
        ostrel::SetUpFonts();
        ::testing::InitGoogleTest(&argc, argv);
        status = RUN_ALL_TESTS();
    }
    QDir(opener).removeRecursively();
    return status;
}

#include "exchange_test.moc"
