// Gamepads, through SDL's game-controller API and for controllers only:
// the window, the keyboard and everything else stay Qt's. SDL is polled from
// a Qt timer on the GUI thread, so a pad plugged in or out is found or
// dropped at once. Where SDL cannot start its controllers (no udev, a
// sandbox) there is no pad and the game runs as before.
//
// A pad says what a player pressed as a PadButton; the window turns that
// into the same actions the keyboard takes (MainWindow::OnPad).
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "ui/qt/focus_order.h"

class QTimer;

namespace ostrel {

// The buttons the game uses: the d-pad (and the left stick) in four
// directions, A (the bottom face button), B (the right one), Start, Back.
enum class PadButton { Up, Down, Left, Right, A, B, Start, Back };
// "A", "Up", ... and back; nothing for an unknown name.
QString NameOf(PadButton button);
std::optional<PadButton> PadButtonNamed(const QString& name);
std::optional<Direction> DirectionOf(PadButton button);

// A held direction repeats at a pace a player can follow: once when it is
// pressed, again after kFirstRepeatMs, then every kRepeatMs while it is held.
class DirectionRepeat {
public:
    static constexpr int kFirstRepeatMs = 400;
    static constexpr int kRepeatMs = 150;
    // `direction` was pressed at `now` (and has moved once): its repeats
    // count from here.
    void Pressed(Direction direction, qint64 now);
    // What is held at `now`, after a poll: the direction to move in now, if
    // any. A direction that was not held before moves at once.
    std::optional<Direction> Held(std::optional<Direction> held, qint64 now);

private:
    std::optional<Direction> current_;
    qint64 next_ = 0;
};

// The left stick as a direction, with a dead zone and hysteresis, so a
// stick resting near the edge of the zone does not flicker: a direction
// begins when the stick is pushed past kStickPress and lasts until it falls
// under kStickRelease, unless another is pushed past kStickPress further.
// Axes run from -32768 to 32767, y downwards.
inline constexpr int kStickPress = 16000;
inline constexpr int kStickRelease = 8000;
std::optional<Direction> StickDirection(int x, int y, std::optional<Direction> before);

class Gamepads : public QObject {
    Q_OBJECT
public:
    // Starts SDL's game controllers; one Gamepads at a time in a program.
    explicit Gamepads(QObject* parent = nullptr);
    ~Gamepads() override;
    // SDL's controllers started: pads can be found.
    bool available() const;
    // The names of the pads connected now.
    QStringList names() const;
    // Reads what the pads did since the last poll (the timer does this).
    void PollNow();

    // A virtual pad of the game-controller kind (SDL's virtual joystick),
    // plugged into this program: the test of the pad and scripted play use
    // it. It is found by the next poll as any pad is.
    bool PlugVirtual();
    void UnplugVirtual();
    bool SetVirtualButton(PadButton button, bool down);
    bool SetVirtualStick(int x, int y);

signals:
    // Each comes from the event loop, never from inside a poll, so a
    // handler may open a box (whose own loop goes on polling).
    void connected(const QString& name);
    void disconnected(const QString& name);
    void pressed(ostrel::PadButton button);

private:
    void Poll();
    struct Sdl;
    std::unique_ptr<Sdl> sdl_;
    QTimer* timer_ = nullptr;
    QElapsedTimer clock_;
    std::optional<Direction> dpad_;   // the d-pad direction held, last pressed
    std::optional<Direction> stick_;  // the left stick's
    int stickX_ = 0, stickY_ = 0;
    DirectionRepeat repeat_;
};

}  // namespace ostrel
