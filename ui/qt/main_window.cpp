#include "ui/qt/main_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>

#include "ui/image/bitmap_file.h"

namespace ostrel {

void SetUpFonts() {
    // Anything Qt draws itself (menus, message boxes) in the same Gothic
    // face as the game's own controls.
    QApplication::setFont(FontFor(Font{"ＭＳ Ｐゴシック", 9, false, false}));
}

MainWindow::MainWindow(std::string folder) : folder_(std::move(folder)) {
    if (folder_.empty()) folder_ = QCoreApplication::applicationDirPath().toStdString();
    setWindowTitle("ostrel");
    app_ = std::make_unique<Form1>(*this);
    canvas_ = new QWidget(this);
    canvas_->setFixedSize(kPageWidth / kTwipsPerPixel, kPageHeight / kTwipsPerPixel);
    setCentralWidget(canvas_);
    BuildMenu();
    QString icon = QString::fromStdString(folder_) + "/pics/icon.png";
    setWindowIcon(QIcon(icon));
}

MainWindow::~MainWindow() {
    // The view refers to the game; it goes first.
    delete view_;
    view_ = nullptr;
}

void MainWindow::BuildMenu() {
    QMenuBar* bar = menuBar();
    std::map<std::string, QMenu*> menus;
    for (const auto& item : app_->form.menu) {
        QAction* action = nullptr;
        QString caption = QString::fromStdString(item.caption);
        if (item.menu.empty()) {
            action = bar->addAction(caption);
        } else {
            QMenu*& m = menus[item.menu];
            if (!m) m = bar->addMenu(QString::fromStdString(item.menu));
            action = m->addAction(caption);
        }
        std::string name = item.name;
        connect(action, &QAction::triggered, this, [this, name] { view_->Fire(name, Event::Click); });
    }
}

void MainWindow::Start(bool seedFromClock) {
    view_ = new View(*app_, canvas_);
    view_->setParent(this);
    connect(view_, &View::ended, this, [this] { close(); });
    app_->FormLoad(seedFromClock);
    view_->Sync();
    if (app_->ended()) return;
    // A fixed-size window of the game's size, centred on the screen.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - frameGeometry().width()) / 2,
             area.y() + (area.height() - frameGeometry().height()) / 2);
    }
}

MsgResult MainWindow::MessageBox(const std::string& title, const std::string& text, MsgIcon icon,
                                 MsgButtons buttons) {
    QString body = QString::fromStdString(text);
    body.replace(QChar('\r'), QChar('\n'));
    QMessageBox box(isVisible() ? this : nullptr);
    box.setWindowTitle(QString::fromStdString(title));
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
    int result = box.exec();
    if (buttons == MsgButtons::Ok) return MsgResult::Ok;
    return result == QMessageBox::Yes ? MsgResult::Yes : MsgResult::No;
}

void MainWindow::Beep() { QApplication::beep(); }

void MainWindow::DoEvents() {
    if (view_) view_->Sync();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void MainWindow::Quit() { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); }

std::optional<Picture> MainWindow::LoadPicture(const std::string& path, int fillWidth, int fillHeight) {
    return LoadBitmapFile(path, fillWidth, fillHeight);
}

std::string MainWindow::ProgramFolder() { return folder_; }

void MainWindow::keyPressEvent(QKeyEvent* e) {
    // Enter and Space press the page's default button ("▼" in a fight or a
    // scene), so the player can read on without the mouse. A held key does
    // not race through it.
    const int key = e->key();
    if (view_ && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        if (const Control* button = view_->DefaultButton()) {
            if (!e->isAutoRepeat()) view_->Fire(button->name, Event::Click);
            e->accept();
            return;
        }
    }
    QMainWindow::keyPressEvent(e);
}

}  // namespace ostrel
