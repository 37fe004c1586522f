// The floor of the start-up benchmark: a bare Qt window with one Japanese
// label in the title's face and size, nothing else; `ostrel_bare_window
// [WIDTH HEIGHT]` makes it as large as the game's window (401 x 291 by
// default, the game at x1). Built with the same
// compiler, flags and Qt as the game; with OSTREL_EXIT_AFTER_FIRST_PAINT=1 it
// reports its first paint and ends, as the game's window does.
#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
class FirstPaintExit : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Paint && !seen_) {
            seen_ = true;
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
}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QLabel label("初めから");
    // The title's face: 18 point Mincho at 96 dots per inch.
    QFont font;
    font.setFamilies({"IPAPMincho", "IPAMincho", "Noto Sans CJK JP", "Droid Sans Fallback", "sans-serif"});
    font.setPixelSize(24);
    font.setStyleStrategy(QFont::PreferAntialias);
    label.setFont(font);
    const QStringList args = QApplication::arguments();
    const int width = args.size() > 2 ? args[1].toInt() : 0;
    const int height = args.size() > 2 ? args[2].toInt() : 0;
    label.resize(width > 0 ? width : 401, height > 0 ? height : 291);
    const char* exit = std::getenv("OSTREL_EXIT_AFTER_FIRST_PAINT");
    if (exit && *exit && std::strcmp(exit, "0") != 0) label.installEventFilter(new FirstPaintExit(&label));
    label.show();
    return QApplication::exec();
}
