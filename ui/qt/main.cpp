// ostrel: the game's window.
#include <QApplication>

#include "ui/qt/main_window.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("ostrel");
    ostrel::SetUpFonts();
    ostrel::MainWindow window;
    window.Start();
    if (window.app().ended()) return 0;
    window.show();
    return QApplication::exec();
}
