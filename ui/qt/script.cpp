/*
 * Plays script lines one at a time in the running window. Start queues Next on a zero timer, and
 * Next takes one command per call: it splits the line at its first space and hands it to Run. Run
 * handles click, key, wait and quit itself and passes pad to Pad. After each command that
 * succeeds, Next schedules itself after the command's wait, so the event loop paints and runs
 * timers in between. line_ is advanced before a command runs, so Fail reports the current line's
 * 1-based number.
 */
#include "ui/qt/script.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTimer>
#include <cstdio>

#include "ui/qt/gamepad.h"
#include "ui/qt/main_window.h"

namespace ostrel {

Script::Script(MainWindow& window, QStringList lines) : QObject(&window), window_(window), lines_(std::move(lines)) {}

void Script::Start() { QTimer::singleShot(0, this, &Script::Next); }

// On the first line, line_ is already 1. QCoreApplication::exit(1) ends the event loop with status
// 1. Callers then return false, so Next schedules nothing more.
void Script::Fail(const QString& message) {
    std::fprintf(stderr, "ostrel: script line %d: %s\n", line_, message.toUtf8().constData());
    QCoreApplication::exit(1);
}

// Blank and '#' lines are skipped inside one call. Once the lines run out, nothing is scheduled
// and the window keeps running without quitting.
void Script::Next() {
    while (line_ < lines_.size()) {
        const QString text = lines_[line_++].trimmed();
        if (text.isEmpty() || text.startsWith('#')) continue;
        const qsizetype space = text.indexOf(' ');
        const QString command = space < 0 ? text : text.left(space);
        // Everything after the first space is the argument, trimmed: "pad hold Down 300" gives
        // command "pad" and argument "hold Down 300".
        const QString argument = space < 0 ? QString() : text.mid(space + 1).trimmed();
        int waitMs = 0;
        // A false result stops the chain, whether from a failure or from quit.
        if (!Run(command, argument, &waitMs)) return;
        // Each command's effects (painting, timers) run before the next.
        QTimer::singleShot(waitMs, this, &Script::Next);
        return;
    }
}

bool Script::Run(const QString& command, const QString& argument, int* waitMs) {
    QWidget* modal = QApplication::activeModalWidget();
    if (command == "click") {
        if (modal) {
            Fail("a message box is open; answer it with a key");
            return false;
        }
        const std::string name = argument.toStdString();
        const Control* c = window_.app().form.Find(name);
        QWidget* w = window_.view().WidgetOf(name);
        // The name must be known to both the form and the view, and its widget must be visible and
        // enabled.
        if (!c || !w || !w->isVisible() || !w->isEnabled()) {
            Fail("no visible control " + argument + " to click");
            return false;
        }
        window_.view().Fire(name, Event::Click);
        return true;
    }
    if (command == "key") {
        const QKeySequence keys(argument, QKeySequence::PortableText);
        // count() != 1 rejects sequences such as "Ctrl+A, B".
        if (keys.isEmpty() || keys.count() != 1) {
            Fail("not one key: " + argument);
            return false;
        }
        // The window's own commands by their shortcut, as the shortcut
        // would run them; any other key to whatever has the keyboard.
        if (QAction* action = modal ? nullptr : window_.ActionFor(keys)) {
            action->trigger();
            return true;
        }
        QWidget* target = modal ? modal : &window_;
        if (QWidget* focus = target->focusWidget()) target = focus;
        const QKeyCombination k = keys[0];
        // Only Space and Return carry text, for widgets that act on the typed character.
        const QString text = k.key() == Qt::Key_Space ? " " : k.key() == Qt::Key_Return ? "\r" : "";
        QKeyEvent press(QEvent::KeyPress, k.key(), k.keyboardModifiers(), text);
        QKeyEvent release(QEvent::KeyRelease, k.key(), k.keyboardModifiers(), text);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
        return true;
    }
    if (command == "wait") {
        bool ok = false;
        *waitMs = argument.toInt(&ok);
        if (!ok || *waitMs < 0) {
            Fail("wait takes milliseconds: " + argument);
            return false;
        }
        return true;
    }
    if (command == "pad") return Pad(argument.split(' ', Qt::SkipEmptyParts), waitMs);
    if (command == "quit") {
        QCoreApplication::quit();
        return false;
    }
    Fail("unknown command " + command);
    return false;
}

bool Script::Pad(const QStringList& words, int* waitMs) {
    Gamepads* pads = window_.gamepads();
    if (!pads || !pads->available()) {
        Fail("no gamepads here (SDL's game controllers did not start)");
        return false;
    }
    const QString what = words.value(0);
    bool ok = false;
    if (what == "plug" && words.size() == 1) {
        ok = pads->PlugVirtual();
    } else if (what == "unplug" && words.size() == 1) {
        pads->UnplugVirtual();
        ok = true;
    } else if ((what == "press" && words.size() == 2) || (what == "hold" && words.size() == 3)) {
        const std::optional<PadButton> button = PadButtonNamed(words[1]);
        // A press parses no duration, so it counts as valid with ms 0.
        bool msOk = what == "press";
        const int ms = what == "hold" ? words[2].toInt(&msOk) : 0;
        if (button && msOk && ms >= 0 && pads->SetVirtualButton(*button, true)) {
            // Read down, then up: a press shorter than one poll is still one.
            pads->PollNow();
            QTimer::singleShot(ms, pads, [pads, b = *button] {
                pads->SetVirtualButton(b, false);
                pads->PollNow();
            });
            *waitMs = ms + 50;
            ok = true;
        }
    } else if (what == "stick" && words.size() == 3) {
        bool okX = false, okY = false;
        const int x = words[1].toInt(&okX), y = words[2].toInt(&okY);
        ok = okX && okY && pads->SetVirtualStick(x, y);
    }
    if (!ok) Fail("pad: cannot " + words.join(' '));
    return ok;
}

}  // namespace ostrel
