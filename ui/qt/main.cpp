// ostrel: the game's window.
#include <QApplication>
#include <QFile>
#include <cstdio>

#include "ui/qt/main_window.h"
#include "ui/qt/script.h"

int main(int argc, char** argv) {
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
    window.Start();
    if (window.app().ended()) return 0;
    window.ShowAsRemembered();
    if (!script.isEmpty()) (new ostrel::Script(window, script))->Start();
    return QApplication::exec();
}
