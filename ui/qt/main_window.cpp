#include "ui/qt/main_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QProxyStyle>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <algorithm>

#include "core/file_writer.h"
#include "core/random.h"
#include "persist/rasetsu.h"
#include "ui/image/bitmap_file.h"

namespace ostrel {

namespace {
constexpr int kCanvasWidth = kPageWidth / kTwipsPerPixel;    // 401
constexpr int kCanvasHeight = kPageHeight / kTwipsPerPixel;  // 273
// The menu bar and the status line above and below the page at x1; they
// grow with the zoom like everything else.
constexpr int kBarsHeight = 44;
// What a desktop adds around a window: its title bar and borders.
constexpr int kDecorationWidth = 16;
constexpr int kDecorationHeight = 40;
// How long the status line shows a change of view, and a saved screenshot;
// what went wrong stays until something else is said.
constexpr int kBriefly = 5;
constexpr int kAWhile = 20;

const Font kMenuFont{};  // the Gothic face of the game's own controls

// The player's view settings, in $XDG_CONFIG_HOME/ostrel/ostrel.conf.
QSettings ViewSettings() { return QSettings(QSettings::NativeFormat, QSettings::UserScope, "ostrel", "ostrel"); }

// Writes a view setting only when it changes: a write syncs the file to
// disk, which a start at the remembered zoom must not wait for.
void Remember(const char* key, const QVariant& value) {
    QSettings settings = ViewSettings();
    const QVariant stored = settings.value(key);
    if (!stored.isValid() || stored.toString() != value.toString()) settings.setValue(key, value);
}
}  // namespace

int ZoomThatFits(QSize area, bool fullScreen) {
    const int extraWidth = fullScreen ? 0 : kDecorationWidth;
    const int extraHeight = fullScreen ? 0 : kDecorationHeight;
    for (int z = kMaxZoom; z > 1; --z)
        if (kCanvasWidth * z + extraWidth <= area.width() &&
            (kCanvasHeight + kBarsHeight) * z + extraHeight <= area.height())
            return z;
    return 1;
}

void SetUpFonts() {
    // Anything Qt draws itself (menus, message boxes) in the same Gothic
    // face as the game's own controls.
    QApplication::setFont(FontFor(kMenuFont));
}

MainWindow::MainWindow(std::string folder)
    : MainWindow(folder.empty() ? LocateFoldersOfThisProgram()
                                : GameFolders{QString::fromStdString(folder), QString::fromStdString(folder), true}) {}

MainWindow::MainWindow(const GameFolders& folders) : folders_(folders) {
    setWindowTitle("ostrel");
    app_ = std::make_unique<Form1>(*this);
    // The page lies on a black stage, centred; outside full screen the
    // stage is exactly the page's size.
    stage_ = new QWidget(this);
    QPalette black = stage_->palette();
    black.setColor(QPalette::Window, Qt::black);
    stage_->setPalette(black);
    stage_->setAutoFillBackground(true);
    auto* grid = new QGridLayout(stage_);
    grid->setContentsMargins(0, 0, 0, 0);
    canvas_ = new QWidget(stage_);
    canvas_->setFixedSize(kCanvasWidth, kCanvasHeight);
    grid->addWidget(canvas_, 0, 0, Qt::AlignCenter);
    setCentralWidget(stage_);
    BuildMenu();
    BuildViewMenu();
    BuildRecordMenu();
    BuildExchangeMenu();
    statusBar()->setSizeGripEnabled(false);
    // Character files dropped anywhere on the window are received.
    setAcceptDrops(true);
    const QIcon own(folders_.pictures + "/pics/icon.png");
    setWindowIcon(folders_.portable ? own : QIcon::fromTheme(OSTREL_APP_ID, own));
}

MainWindow::~MainWindow() {
    StopRecording();
    // The view refers to the game; it goes first.
    delete view_;
    view_ = nullptr;
}

namespace {
// The menu bar takes the keyboard by Alt, as on most desktops; the plain
// style of Linux leaves it to the mouse alone.
class MenuBarStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_MenuBar_AltKeyNavigation) return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};
}  // namespace

void MainWindow::BuildMenu() {
    QMenuBar* bar = menuBar();
    auto* style = new MenuBarStyle;
    style->setParent(bar);
    bar->setStyle(style);
    std::map<std::string, QMenu*> menus;
    for (const auto& item : app_->form.menu) {
        QAction* action = nullptr;
        QString caption = QString::fromStdString(item.caption);
        if (item.menu.empty()) {
            action = bar->addAction(caption);
        } else {
            QMenu*& m = menus[item.menu];
            if (!m) {
                m = bar->addMenu(QString::fromStdString(item.menu));
                menus_.push_back(m);
            }
            action = m->addAction(caption);
        }
        std::string name = item.name;
        connect(action, &QAction::triggered, this, [this, name] { view_->Fire(name, Event::Click); });
    }
}

void MainWindow::BuildViewMenu() {
    // The window's own menu: the zoom, full screen and screenshots. The
    // game's menu comes first, as the game declares it.
    QMenu* menu = menuBar()->addMenu("表示");
    menus_.push_back(menu);
    auto* group = new QActionGroup(this);
    for (int z = 1; z <= kMaxZoom; ++z) {
        QAction* a = menu->addAction(QString("×%1").arg(z));
        a->setCheckable(true);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, z] { SetZoom(z); });
        zoomActions_[z] = a;
    }
    menu->addSeparator();
    zoomIn_ = menu->addAction("拡大");
    // Ctrl and "+" with or without Shift, and on the keypad.
    zoomIn_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    connect(zoomIn_, &QAction::triggered, this, [this] { SetZoom(zoom() + 1); });
    zoomOut_ = menu->addAction("縮小");
    zoomOut_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    connect(zoomOut_, &QAction::triggered, this, [this] { SetZoom(zoom() - 1); });
    menu->addSeparator();
    fullScreenAction_ = menu->addAction("全画面");
    fullScreenAction_->setCheckable(true);
    fullScreenAction_->setShortcut(QKeySequence(Qt::Key_F11));
    connect(fullScreenAction_, &QAction::triggered, this, [this](bool on) { SetFullScreen(on); });
    screenshotAction_ = menu->addAction("スクリーンショット");
    screenshotAction_->setShortcut(QKeySequence(Qt::Key_F12));
    connect(screenshotAction_, &QAction::triggered, this, [this] { SaveScreenshot(); });
    // The keys work wherever the keyboard is in the window.
    for (QAction* a : {zoomIn_, zoomOut_, fullScreenAction_, screenshotAction_}) addAction(a);
    UpdateViewMenu();
}

QAction* MainWindow::ActionFor(const QKeySequence& keys) const {
    for (QAction* a : {zoomIn_, zoomOut_, fullScreenAction_, screenshotAction_})
        if (a->shortcuts().contains(keys)) return a;
    return nullptr;
}

void MainWindow::MakeView(int zoom) {
    view_ = new View(*app_, canvas_, zoom);
    view_->setParent(this);
    view_->SetRecorder(&recorder_);
    connect(view_, &View::ended, this, [this] { close(); });
}

void MainWindow::Start(bool seedFromClock, int zoom) {
    // The player's folder and its dat/ exist from the first start, so a
    // player knows where received characters go.
    if (!PrepareDataFolder(folders_.data)) ShowStatus("データの場所を作れません：" + folders_.data);
    // The pages are drawn once, at the zoom they are shown at: drawing them
    // at x1 and again zoomed doubled the work before the title could show.
    zoom = std::clamp(zoom, 1, kMaxZoom);
    MakeView(zoom);
    app_->FormLoad(seedFromClock);
    view_->Sync();
    if (app_->ended()) return;
    // A fixed-size window of the game's size, centred on the screen.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    if (zoom != 1) ApplyZoom(zoom);  // the canvas and the bars
    adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen()) KeepOnScreen(screen->availableGeometry().center());
}

QString MainWindow::ShownPath(const QString& path) const {
    // Within the data folder by its place there, elsewhere in full.
    const QString inData = QDir(folders_.data).relativeFilePath(path);
    return inData.startsWith("..") ? QFileInfo(path).absoluteFilePath() : inData;
}

void MainWindow::BuildRecordMenu() {
    // The window's own: recording is no input of the game.
    QMenu* menu = menuBar()->addMenu("記録");
    menus_.push_back(menu);
    recordAction_ = menu->addAction("記録を始める（タイトルから）");
    connect(recordAction_, &QAction::triggered, this, [this] { RecordFromTheTitle(); });
    stopRecordAction_ = menu->addAction("記録を止める");
    connect(stopRecordAction_, &QAction::triggered, this, [this] { StopRecording(); });
    UpdateRecordMenu();
}

void MainWindow::UpdateRecordMenu() {
    if (stopRecordAction_) stopRecordAction_->setEnabled(recorder_.isOpen());
}

bool MainWindow::StartRecording(const QString& path) {
    StopRecording();
    if (!recorder_.Open(path.toStdString())) {
        ShowStatus("記録を書けません：" + path);
        return false;
    }
    // What the replay needs besides the steps: the files the game reads
    // from the data folder.
    QStringList files;
    const QDir data(folders_.data);
    for (const QString& name : data.entryList(QDir::Files, QDir::Name)) files << name;
    for (const QString& name : QDir(data.filePath("dat")).entryList({"*.dat"}, QDir::Files, QDir::Name))
        files << "dat/" + name;
    recorder_.Comment("ostrel recording, " + QDateTime::currentDateTime().toString(Qt::ISODate).toStdString() +
                      "; play it again with: ostrel-play --folder DIR --replay FILE");
    recorder_.Comment("data folder " + folders_.data.toStdString() + ": " +
                      (files.isEmpty() ? QString("no files") : files.join(", ")).toStdString());
    Random().SetObserver([this](float r) { recorder_.Drawn(r); });
    ShowStatus("記録中：" + ShownPath(path));
    UpdateRecordMenu();
    return true;
}

void MainWindow::StopRecording() {
    if (!recorder_.isOpen()) return;
    Random().SetObserver(nullptr);
    const QString path = QString::fromStdString(recorder_.path());
    recorder_.Close();
    ShowStatus("記録しました：" + ShownPath(path), kAWhile);
    statusBar()->setToolTip(path);
    UpdateRecordMenu();
}

QString MainWindow::RecordFromTheTitle() {
    // A recording plays back from a fresh start, so it begins with one.
    if (view_ && !app_->form["PageTitle"].visible) {
        // The window's own question, not the game's: it is not recorded.
        QMessageBox ask(QMessageBox::Question, "記録", "記録はタイトルから始まります。今のゲームは終わります。よろしいですか？",
                        QMessageBox::Yes | QMessageBox::No, this);
        ask.setFont(FontFor(kMenuFont, zoom()));
        ask.setDefaultButton(QMessageBox::No);
        if (ask.exec() != QMessageBox::Yes) return {};
    }
    const QDir folder(folders_.data + "/records");
    if (!QDir().mkpath(folder.path())) {
        ShowStatus("記録を書けません：" + folder.path());
        return {};
    }
    const QString stamp = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
    QString path = folder.filePath("ostrel-" + stamp + ".jsonl");
    for (int n = 2; QFileInfo::exists(path); ++n) path = folder.filePath(QString("ostrel-%1-%2.jsonl").arg(stamp).arg(n));
    if (!StartRecording(path)) return {};
    Restart();
    return path;
}

void MainWindow::Restart() {
    const int z = zoom();
    delete view_;
    view_ = nullptr;
    // The view's widgets lie on the canvas.
    for (QWidget* w : canvas_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete w;
    app_ = std::make_unique<Form1>(*this);
    MakeView(z);
    app_->FormLoad(true);
    view_->Sync();
    if (app_->ended()) close();
}

void MainWindow::BuildExchangeMenu() {
    // The window's own, like recording: a file received is no event of a
    // page, and the game's menu knows no files but its own.
    QMenu* menu = menuBar()->addMenu("交換");
    menus_.push_back(menu);
    connect(menu->addAction("羅刹を受け取る…"), &QAction::triggered, this, [this] { ChooseFilesToReceive(); });
    connect(menu->addAction("羅刹を送る（rak.dat を表示）…"), &QAction::triggered, this,
            [this] { ShowExportToSend(); });
}

std::vector<ReceivedFile> MainWindow::ReceiveFiles(const QStringList& paths) {
    std::vector<ReceivedFile> files;
    if (!view_ || paths.isEmpty()) return files;
    const bool handled = view_->HandleInput([&] {
        for (const QString& path : paths) {
            // The file by the name the system knows it, and so recorded.
            const std::string name = QFile::encodeName(path).toStdString();
            recorder_.Begin("receive " + name);
            files.push_back({path, ReceiveCharacter(ProgramFolder(), name)});
            recorder_.End();
        }
        ShowStatus(ReceivedStatusText(files), kAWhile);
        statusBar()->setToolTip(folders_.data + "/dat");
        ShowBox("オストレル", ReceivedBoxText(files), MsgIcon::None, MsgButtons::Ok);
    });
    if (!handled) ShowStatus("ほかの操作の途中です。終わってからもう一度どうぞ。", kAWhile);
    return files;
}

void MainWindow::ChooseFilesToReceive() {
    if (receiveFolder_.isEmpty()) {
        // Where a file sent by mail or a browser lands, else the home.
        const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        receiveFolder_ = QFileInfo(downloads).isDir() ? downloads : QDir::homePath();
    }
    QFileDialog dialog(this, "羅刹を受け取る", receiveFolder_);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters({"羅刹のファイル (*.dat *.DAT)", "すべてのファイル (*)"});
    dialog.setFont(FontFor(kMenuFont, zoom()));
    if (dialog.exec() != QDialog::Accepted) return;
    receiveFolder_ = dialog.directory().absolutePath();
    ReceiveFiles(dialog.selectedFiles());
}

void MainWindow::ShowExportToSend() {
    const QString folder = folders_.data;
    const QString exported = QString::fromStdString(ExportFilePath(ProgramFolder()));
    const bool there = QFileInfo(exported).isFile();
    if (!there)
        ShowBox("オストレル",
                "rak.dat はまだありません。\r終盤の「洗礼屋」で、主人公を rak.dat として書き出せます。\r"
                "データの場所を開きます。",
                MsgIcon::None, MsgButtons::Ok);
    ShowInFileManager(folder, there ? exported : QString(), this, [this, folder, exported](FileManagerShown how) {
        switch (how) {
            case FileManagerShown::Item: ShowStatus("rak.dat を表示しました：" + exported, kAWhile); break;
            case FileManagerShown::Folder:
            case FileManagerShown::Opened: ShowStatus("データの場所を開きました：" + folder, kAWhile); break;
            case FileManagerShown::Failed:
                ShowStatus("ファイルマネージャーを開けません：" + folder);
                ShowBox("オストレル", "ファイルマネージャーを開けませんでした。\rデータの場所：\r" + folder,
                        MsgIcon::None, MsgButtons::Ok);
                break;
        }
        statusBar()->setToolTip(folder);
    });
}

namespace {
// The files are only read, so a drop is a copy (or a link), never a move: a
// file manager told "moved" would remove the player's file. A drag that
// can only move is not taken.
bool TakeAsCopy(QDropEvent* e) {
    const Qt::DropActions can = e->possibleActions();
    if (!(can & (Qt::CopyAction | Qt::LinkAction))) return false;
    e->setDropAction(can & Qt::CopyAction ? Qt::CopyAction : Qt::LinkAction);
    e->accept();
    return true;
}
}  // namespace

bool MainWindow::TakesDrop(const QMimeData* data) const {
    return view_ && !view_->busy() && !app_->ended() && !LocalFilesOf(data).isEmpty();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* e) {
    if (!TakesDrop(e->mimeData()) || !TakeAsCopy(e)) e->ignore();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* e) {
    if (!TakesDrop(e->mimeData()) || !TakeAsCopy(e)) e->ignore();
}

void MainWindow::dropEvent(QDropEvent* e) {
    if (!TakesDrop(e->mimeData()) || !TakeAsCopy(e)) return e->ignore();
    const QStringList files = LocalFilesOf(e->mimeData());
    // The program the files came from is told at once, before the box
    // waits for the player.
    QMetaObject::invokeMethod(
        this, [this, files] { ReceiveFiles(files); }, Qt::QueuedConnection);
}

int MainWindow::RememberedZoom() const {
    const int z = ViewSettings().value("view/zoom", 0).toInt();
    if (z >= 1) return z;
    // First start: as large as the screen allows.
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? ZoomThatFits(screen->availableGeometry().size(), false) : 1;
}

void MainWindow::ShowAsRemembered() {
    const bool full = ViewSettings().value("view/fullScreen", false).toBool();
    const int z = RememberedZoom();
    Remember("view/zoom", z);
    // The status line keeps what start-up had to say.
    const QString said = statusText();
    if (full) {
        SetFullScreen(true);
        SetZoom(z);
        showFullScreen();
        if (QScreen* s = screen()) setGeometry(s->geometry());
    } else {
        SetZoom(z);
        if (QScreen* screen = QGuiApplication::primaryScreen()) KeepOnScreen(screen->availableGeometry().center());
        show();
    }
    ShowStatus(said);
}

int MainWindow::MaxZoom() const {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s) return 1;
    return fullScreen_ ? ZoomThatFits(s->geometry().size(), true) : ZoomThatFits(s->availableGeometry().size(), false);
}

void MainWindow::SetZoom(int zoom) {
    const int z = std::clamp(zoom, 1, MaxZoom());
    if (z != this->zoom()) {
        const QPoint centre = centre_ && !isVisible() ? *centre_ : frameGeometry().center();
        ApplyZoom(z);
        if (!fullScreen_) KeepOnScreen(centre);
    }
    Remember("view/zoom", z);
    ShowStatus(zoom > z && zoom > 1 ? QString("×%1（この画面ではこれ以上拡大できません）").arg(z) : QString("×%1").arg(z),
               kBriefly);
}

void MainWindow::ApplyZoom(int z) {
    if (view_) view_->SetZoom(z);
    canvas_->setFixedSize(kCanvasWidth * z, kCanvasHeight * z);
    // The menus and the status line grow with the page.
    const QFont font = FontFor(kMenuFont, z);
    menuBar()->setFont(font);
    for (QMenu* m : menus_) {
        // Qt's menu style measures the captions a little short once the
        // font is large, then elides them ("デー…ード" at x3): one em more
        // keeps every caption whole. The menu lays itself out no narrower
        // than its minimum, so that goes back to 0 before it is measured.
        m->setMinimumWidth(0);
        m->setFont(font);
        m->setMinimumWidth(m->sizeHint().width() + m->fontInfo().pixelSize());
    }
    statusBar()->setFont(font);
    UpdateViewMenu();
    if (!fullScreen_ && layout()) {
        layout()->activate();
        adjustSize();
    }
}

void MainWindow::UpdateViewMenu() {
    const int max = MaxZoom();
    for (auto& [z, a] : zoomActions_) {
        a->setChecked(z == zoom());
        a->setEnabled(z <= max);
    }
    if (fullScreenAction_) fullScreenAction_->setChecked(fullScreen_);
}

void MainWindow::SetFullScreen(bool on) {
    fullScreen_ = on;
    if (on) {
        // The window takes the whole screen; the stage around the page is black.
        layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        if (isVisible()) {
            showFullScreen();
            // Where no window manager takes the window to the whole screen
            // (a bare X server), it goes there itself.
            if (QScreen* s = screen()) setGeometry(s->geometry());
        }
        ShowStatus("全画面（F11で戻ります）", kBriefly);
    } else {
        if (isVisible()) showNormal();
        // A zoom that fitted only the whole screen steps down to one that
        // fits a window.
        if (zoom() > MaxZoom()) ApplyZoom(MaxZoom());
        layout()->setSizeConstraint(QLayout::SetFixedSize);
        layout()->activate();
        adjustSize();
        if (isVisible()) KeepOnScreen(frameGeometry().center());
        ShowStatus(QString("×%1").arg(zoom()), kBriefly);
    }
    Remember("view/fullScreen", on);
    UpdateViewMenu();
}

void MainWindow::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // The bars take their zoomed fonts a moment after the page: the window
    // keeps its centre and stays on the screen as it settles.
    if (!fullScreen_ && centre_) KeepOnScreen(*centre_);
}

void MainWindow::KeepOnScreen(QPoint centre) {
    centre_ = centre;
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect area = s->availableGeometry();
    const QSize size = frameGeometry().size();
    int x = centre.x() - size.width() / 2;
    int y = centre.y() - size.height() / 2;
    x = std::clamp(x, area.left(), std::max(area.left(), area.right() + 1 - size.width()));
    y = std::clamp(y, area.top(), std::max(area.top(), area.bottom() + 1 - size.height()));
    move(x, y);
}

QString MainWindow::SaveScreenshot() {
    const QDir folder(folders_.data + "/screenshots");
    if (!QDir().mkpath(folder.path())) {
        ShowStatus("スクリーンショットを保存できません：" + folder.path());
        return {};
    }
    const QString stamp = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
    QString path = folder.filePath("ostrel-" + stamp + ".png");
    for (int n = 2; QFileInfo::exists(path); ++n) path = folder.filePath(QString("ostrel-%1-%2.png").arg(stamp).arg(n));
    // The page as the player sees it, at the zoom it is shown.
    const QImage shot = canvas_->grab().toImage();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (shot.isNull() || !shot.save(&buffer, "PNG") ||
        !WriteFileReplacing(path.toStdString(), std::string_view(png.constData(), png.size()))) {
        ShowStatus("スクリーンショットを保存できません：" + path);
        return {};
    }
    // The name within the data folder fits the status line even at x1; the
    // whole path is in the line's tip (and the version box names the folder).
    ShowStatus("スクリーンショット：" + QDir(folders_.data).relativeFilePath(path), kAWhile);
    statusBar()->setToolTip(path);
    return path;
}

void MainWindow::ShowStatus(const QString& text, int seconds) {
    if (text.isEmpty()) statusBar()->clearMessage();
    else statusBar()->showMessage(text, seconds * 1000);
}

QString MainWindow::statusText() const { return statusBar()->currentMessage(); }

int MainWindow::ShowBox(const QString& title, const QString& text, MsgIcon icon, MsgButtons buttons) {
    QString body = text;
    body.replace(QChar('\r'), QChar('\n'));
    QMessageBox box(isVisible() ? this : nullptr);
    box.setFont(FontFor(kMenuFont, zoom()));
    box.setWindowTitle(title);
    box.setText(body);
    box.setTextFormat(Qt::PlainText);
    box.setIcon(icon == MsgIcon::Critical      ? QMessageBox::Critical
                : icon == MsgIcon::Exclamation ? QMessageBox::Warning
                                               : QMessageBox::NoIcon);
    if (buttons == MsgButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    // Show what the handler has changed so far behind the box.
    if (view_) view_->Sync();
    return box.exec();
}

MsgResult MainWindow::MessageBox(const std::string& title, const std::string& text, MsgIcon icon, MsgButtons buttons) {
    // A recording keeps the steps up to here, whatever happens next.
    recorder_.BoxShown(title, text);
    const int result = ShowBox(QString::fromStdString(title), QString::fromStdString(text), icon, buttons);
    const MsgResult answer = buttons == MsgButtons::Ok           ? MsgResult::Ok
                             : result == QMessageBox::Yes ? MsgResult::Yes
                                                          : MsgResult::No;
    recorder_.Answered(answer == MsgResult::Ok ? "ok" : answer == MsgResult::Yes ? "yes" : "no");
    return answer;
}

void MainWindow::Beep() { QApplication::beep(); }

void MainWindow::DoEvents() {
    if (view_) view_->Sync();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void MainWindow::Quit() { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); }

std::optional<Picture> MainWindow::LoadPicture(const std::string& path, PictureSize size) {
    return LoadBitmapFile(path, size);
}

std::string MainWindow::ProgramFolder() { return folders_.data.toStdString(); }

std::string MainWindow::PictureFolder() { return folders_.pictures.toStdString(); }

namespace {
void SendKey(QWidget* to, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(to, &press);
    QApplication::sendEvent(to, &release);
}

// The key of the keyboard that does in a menu what a pad's button does.
int MenuKeyOf(PadButton button) {
    switch (button) {
        case PadButton::Up: return Qt::Key_Up;
        case PadButton::Down: return Qt::Key_Down;
        case PadButton::Left: return Qt::Key_Left;
        case PadButton::Right: return Qt::Key_Right;
        case PadButton::A: return Qt::Key_Return;
        case PadButton::B:
        case PadButton::Back: return Qt::Key_Escape;
        case PadButton::Start: return 0;
    }
    return 0;
}
}  // namespace

bool MainWindow::EnableGamepads() {
    if (gamepads_) return gamepads_->available();
    gamepads_ = new Gamepads(this);
    connect(gamepads_, &Gamepads::connected, this,
            [this](const QString& name) { ShowStatus("ゲームパッドを接続しました：" + name, kAWhile); });
    connect(gamepads_, &Gamepads::disconnected, this,
            [this](const QString& name) { ShowStatus("ゲームパッドの接続が切れました：" + name, kAWhile); });
    connect(gamepads_, &Gamepads::pressed, this, &MainWindow::OnPad);
    return gamepads_->available();
}

void MainWindow::OpenMenuBar() {
    const QList<QAction*> actions = menuBar()->actions();
    if (actions.isEmpty()) return;
    menuBar()->setActiveAction(actions.first());
    // Until it closes, the keys walk the menu bar, wherever the keyboard
    // focus is (an open menu takes them itself).
    if (!walkingMenu_) {
        walkingMenu_ = true;
        qApp->installEventFilter(this);
    }
}

bool MainWindow::MenuInUse() {
    if (QApplication::activePopupWidget()) return true;
    if (walkingMenu_ && menuBar()->activeAction()) return true;
    if (walkingMenu_) {
        // The walk is over: the menu closed.
        walkingMenu_ = false;
        qApp->removeEventFilter(this);
    }
    return false;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e) {
    if (walkingMenu_ && e->type() == QEvent::KeyPress && watched->isWidgetType()) {
        if (MenuInUse() && !QApplication::activePopupWidget() && watched != menuBar() &&
            static_cast<QWidget*>(watched)->window() == this) {
            // An item of the bar itself ("exit") is chosen: the bar takes
            // the keys a menu would.
            QApplication::sendEvent(menuBar(), e);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

void MainWindow::OnPad(PadButton button) {
    if (!view_ || app_->ended()) return;
    QWidget* popup = QApplication::activePopupWidget();
    QWidget* modal = QApplication::activeModalWidget();
    // A pad speaks to the window in front of the game, as a click would.
    QWidget* top = popup ? popup : modal ? modal : this;
    if (!popup && !top->isActiveWindow()) top->activateWindow();
    if (auto* box = popup ? nullptr : qobject_cast<QMessageBox*>(modal)) {
        // A is Yes or OK, B is No; where there is no No, B is Escape.
        for (QAbstractButton* b : box->buttons()) {
            const QMessageBox::ButtonRole role = box->buttonRole(b);
            const bool yes = role == QMessageBox::YesRole || role == QMessageBox::AcceptRole;
            const bool no = role == QMessageBox::NoRole || role == QMessageBox::RejectRole;
            if ((button == PadButton::A && yes) || (button == PadButton::B && no)) {
                b->click();
                return;
            }
        }
        if (button == PadButton::B) SendKey(box, Qt::Key_Escape);
        return;
    }
    if (MenuInUse()) {
        // An open menu is walked as the keyboard walks it; B and Back close it.
        auto menuKeys = [this] {
            QWidget* open = QApplication::activePopupWidget();
            return open ? open : menuBar();
        };
        if (button == PadButton::B || button == PadButton::Back) {
            for (int i = 0; i < 3 && MenuInUse(); ++i) SendKey(menuKeys(), Qt::Key_Escape);
            return;
        }
        if (const int key = MenuKeyOf(button)) SendKey(menuKeys(), key);
        return;
    }
    if (modal || view_->busy()) return;
    if (const std::optional<Direction> d = DirectionOf(button)) {
        view_->MoveFocus(*d);
        return;
    }
    switch (button) {
        case PadButton::A:
            if (!view_->PressFocused() && !view_->PressDefault()) view_->FocusFirstButton();
            break;
        case PadButton::B: view_->PressCancel(); break;
        case PadButton::Start: view_->PressDefault(); break;
        case PadButton::Back: OpenMenuBar(); break;
        default: break;
    }
}

void MainWindow::keyPressEvent(QKeyEvent* e) {
    // Enter and Space press the focused button, else the page's default
    // button ("▼" in a fight or a scene), so the player can read on without
    // the mouse; Escape presses its cancel button ("EXIT", "戻る") and
    // leaves a shop or a service. A held key does not race through them.
    // The arrows move the focus among the page's buttons as they lie.
    bool done = false;
    if (view_) {
        switch (e->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Space:
                done = e->isAutoRepeat() || view_->PressFocused() || view_->PressDefault();
                break;
            case Qt::Key_Escape: done = e->isAutoRepeat() || view_->PressCancel(); break;
            case Qt::Key_Left: done = view_->MoveFocus(Direction::Left); break;
            case Qt::Key_Right: done = view_->MoveFocus(Direction::Right); break;
            case Qt::Key_Up: done = view_->MoveFocus(Direction::Up); break;
            case Qt::Key_Down: done = view_->MoveFocus(Direction::Down); break;
            case Qt::Key_F10:
                OpenMenuBar();
                done = true;
                break;
            default: break;
        }
    }
    if (done) {
        e->accept();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

}  // namespace ostrel
