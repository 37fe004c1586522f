// Plays a list of commands in the real window, for tests and for making
// screenshots without a person at the keyboard:
//
//   click NAME   clicks a control ("ComTitle1", "ComStrong1(2)")
//   key KEYS     presses keys as the player would ("Return", "Esc", "F12",
//                "Ctrl++"); a message box that is open takes them
//   wait MS      lets the window run for MS milliseconds
//   pad plug     plugs a virtual gamepad in (SDL's virtual joystick)
//   pad unplug   pulls it out again
//   pad press B  presses and lets go of its button B (A, B, Start, Back,
//                Up, Down, Left, Right), as the pad is read between the two
//   pad hold B MS  holds B down for MS milliseconds (a direction repeats)
//   pad stick X Y  puts its left stick at X, Y (-32768 to 32767, y down)
//   quit         ends the program
//
// One command a line; empty lines and lines starting with '#' are skipped.
// A command that cannot be carried out ends the program with status 1.
#pragma once

#include <QObject>
#include <QStringList>

namespace ostrel {

class MainWindow;

class Script : public QObject {
    Q_OBJECT
public:
    Script(MainWindow& window, QStringList lines);
    // Starts with the first command once the event loop runs.
    void Start();

private:
    void Next();
    // Runs one command; false (after saying why) when it cannot.
    bool Run(const QString& command, const QString& argument, int* waitMs);
    bool Pad(const QStringList& words, int* waitMs);
    void Fail(const QString& message);

    MainWindow& window_;
    QStringList lines_;
    int line_ = 0;
};

}  // namespace ostrel
