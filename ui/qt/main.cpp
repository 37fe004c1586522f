// ostrel: the game's window.
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/file_writer.h"
#include "ui/qt/main_window.h"
#include "ui/qt/script.h"

namespace {
// OSTREL_EXIT_AFTER_FIRST_PAINT=1: once the title has been painted the first
// time, "first-paint" goes to the standard output and the program ends. The
// start-up benchmark (bench/startup.py) times the window with it.
class FirstPaintExit : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // After this paint and the flush to the screen that follows it.
            QTimer::singleShot(0, qApp, [] {
                std::fputs("first-paint\n", stdout);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, e);
    }

private:
    bool seen_ = false;
};

bool ExitAfterFirstPaint() {
    const char* v = std::getenv("OSTREL_EXIT_AFTER_FIRST_PAINT");
    return v && *v && std::strcmp(v, "0") != 0;
}
}  // namespace

int main(int argc, char** argv) {
    // A file-size limit makes a write fail (the save, the settings), never
    // ends the game.
    ostrel::IgnoreFileSizeSignal();
    QApplication application(argc, argv);
    QApplication::setApplicationName("ostrel");
    // The desktop's menu entry and icon belong to this name.
    QGuiApplication::setDesktopFileName(OSTREL_APP_ID);

    QStringList script;
    QString record;
    const QStringList args = QApplication::arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == "--script" && i + 1 < args.size()) {
            QFile file(args[++i]);
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
                std::fprintf(stderr, "ostrel: cannot read %s\n", qUtf8Printable(file.fileName()));
                return 2;
            }
            script = QString::fromUtf8(file.readAll()).split('\n');
        } else if (args[i] == "--record" && i + 1 < args.size()) {
            record = args[++i];
        } else {
            std::fprintf(stderr, "usage: ostrel [--script FILE] [--record FILE]\n");
            return 2;
        }
    }

    ostrel::SetUpFonts();
    ostrel::MainWindow window;
    // The recording begins with the program, as a replay does.
    if (!record.isEmpty() && !window.StartRecording(record)) {
        std::fprintf(stderr, "ostrel: cannot write %s\n", qUtf8Printable(record));
        return 2;
    }
    window.Start(true, window.RememberedZoom());
    if (window.app().ended()) return 0;
    window.EnableGamepads();
    if (ExitAfterFirstPaint())
        if (QWidget* title = window.view().WidgetOf("PageTitle"))
            title->installEventFilter(new FirstPaintExit(&window));
    window.ShowAsRemembered();
    if (!script.isEmpty()) (new ostrel::Script(window, script))->Start();
    return QApplication::exec();
}
