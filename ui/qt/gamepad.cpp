/*
 * Reads SDL game controllers from a Qt timer and turns what they do into PadButton presses for the
 * window. Each Poll drains SDL's event queue: it opens and closes pads as they come and go, notes
 * the d-pad direction held and the left stick's direction (through StickDirection's hysteresis),
 * and once the queue is empty asks DirectionRepeat whether the held direction moves now. Every
 * signal is queued through the event loop by the `later` helper rather than emitted inside the
 * poll. A virtual SDL joystick can be plugged in and driven here, and the next poll finds it like
 * any pad.
 */
#include "ui/qt/gamepad.h"

#include <SDL.h>

#include <QMetaObject>
#include <QTimer>
#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace ostrel {

namespace {
// How often SDL is asked: often with a pad, so a press is answered within a
// frame; seldom without one, only to find a pad as it is plugged in.
constexpr int kPollMs = 16;
constexpr int kIdlePollMs = 200;

// The one table of the game's buttons: FromSdl, NameOf and PadButtonNamed all search it, so a
// button left out has no name and is never read from SDL.
constexpr std::array<std::pair<PadButton, const char*>, 8> kNames{{{PadButton::Up, "Up"},
                                                                   {PadButton::Down, "Down"},
                                                                   {PadButton::Left, "Left"},
                                                                   {PadButton::Right, "Right"},
                                                                   {PadButton::A, "A"},
                                                                   {PadButton::B, "B"},
                                                                   {PadButton::Start, "Start"},
                                                                   {PadButton::Back, "Back"}}};

SDL_GameControllerButton SdlButton(PadButton b) {
    switch (b) {
        case PadButton::Up: return SDL_CONTROLLER_BUTTON_DPAD_UP;
        case PadButton::Down: return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
        case PadButton::Left: return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
        case PadButton::Right: return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
        case PadButton::A: return SDL_CONTROLLER_BUTTON_A;
        case PadButton::B: return SDL_CONTROLLER_BUTTON_B;
        case PadButton::Start: return SDL_CONTROLLER_BUTTON_START;
        case PadButton::Back: return SDL_CONTROLLER_BUTTON_BACK;
    }
    // Reached only for a value outside the enum.
    return SDL_CONTROLLER_BUTTON_INVALID;
}

// A linear search through the eight buttons; any other SDL button (the shoulders, the other face
// buttons) gives nothing and Poll drops its event.
std::optional<PadButton> FromSdl(Uint8 button) {
    for (const auto& [b, name] : kNames)
        if (SdlButton(b) == button) return b;
    return std::nullopt;
}

// A repeated direction goes out as the d-pad button of that direction, so a held stick reaches the
// window exactly as a d-pad press does.
PadButton ButtonOf(Direction d) {
    switch (d) {
        case Direction::Up: return PadButton::Up;
        case Direction::Down: return PadButton::Down;
        case Direction::Left: return PadButton::Left;
        case Direction::Right: return PadButton::Right;
    }
    return PadButton::Up;
}

// How far the stick is pushed towards `d`.
int Toward(int x, int y, Direction d) {
    // Negative when pushed the other way: x = -20000, y = 5000 gives Left 20000, Right -20000, Up
    // -5000, Down 5000.
    switch (d) {
        case Direction::Left: return -x;
        case Direction::Right: return x;
        case Direction::Up: return -y;
        case Direction::Down: return y;
    }
    return 0;
}
}  // namespace

QString NameOf(PadButton button) {
    for (const auto& [b, name] : kNames)
        if (b == button) return name;
    return {};
}

std::optional<PadButton> PadButtonNamed(const QString& name) {
    for (const auto& [b, n] : kNames)
        if (name.compare(n, Qt::CaseInsensitive) == 0) return b;
    return std::nullopt;
}

std::optional<Direction> DirectionOf(PadButton button) {
    switch (button) {
        case PadButton::Up: return Direction::Up;
        case PadButton::Down: return Direction::Down;
        case PadButton::Left: return Direction::Left;
        case PadButton::Right: return Direction::Right;
        default: return std::nullopt;
    }
}

void DirectionRepeat::Pressed(Direction direction, qint64 now) {
    // Poll calls this on each d-pad press, which restarts the 400 ms wait even for the direction
    // already held.
    current_ = direction;
    next_ = now + kFirstRepeatMs;
}

// Worked example: pressed at 1000, next_ is 1400; polls before 1400 give nothing, one at 1410
// moves and sets next_ to 1560. A different direction, such as the stick turning, moves at once.
std::optional<Direction> DirectionRepeat::Held(std::optional<Direction> held, qint64 now) {
    if (!held) {
        current_.reset();
        return std::nullopt;
    }
    if (held != current_) {
        Pressed(*held, now);
        return held;
    }
    if (now < next_) return std::nullopt;
    // From now, not from when it was due: a poll that came late (a busy
    // moment) is not made up for with a burst of moves.
    next_ = now + kRepeatMs;
    return held;
}

// The strongest of the four wins; on a tie the first in kAll order is kept, as only a strictly
// stronger one replaces it. With `before` Right, x = 10000, y = 20000 gives Down (20000 passes
// 16000 and beats 10000); y = 15000 keeps Right; x = 7000, y = 0 drops under 8000 and, below
// 16000, gives nothing.
std::optional<Direction> StickDirection(int x, int y, std::optional<Direction> before) {
    constexpr Direction kAll[] = {Direction::Left, Direction::Right, Direction::Up, Direction::Down};
    std::optional<Direction> strongest;
    for (Direction d : kAll)
        if (!strongest || Toward(x, y, d) > Toward(x, y, *strongest)) strongest = d;
    const int strength = Toward(x, y, *strongest);
    if (before && Toward(x, y, *before) >= kStickRelease) {
        if (strongest != before && strength >= kStickPress && strength > Toward(x, y, *before)) return strongest;
        return before;
    }
    if (strength >= kStickPress) return strongest;
    return std::nullopt;
}

// SDL's side: the controllers open now, by instance id, and the virtual pad.
struct Gamepads::Sdl {
    // False when SDL's controllers could not start; then no timer exists and Poll, PlugVirtual and
    // the destructor return early.
    bool started = false;
    // Keyed by instance id, which is what a removal event carries; an added event carries a device
    // index instead.
    std::map<SDL_JoystickID, SDL_GameController*> pads;
    SDL_Joystick* virtualPad = nullptr;
};

Gamepads::Gamepads(QObject* parent) : QObject(parent), sdl_(std::make_unique<Sdl>()) {
    // Controllers only: SDL opens no window, leaves the signals to the
    // program, and hears the pads although a Qt window, not one of SDL's,
    // has the focus. A and B are the bottom and right face buttons on every
    // pad, whatever their labels say.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    // SDL_InitSubSystem returns 0 on success.
    sdl_->started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!sdl_->started) return;
    clock_.start();
    timer_ = new QTimer(this);
    timer_->setInterval(kIdlePollMs);
    connect(timer_, &QTimer::timeout, this, &Gamepads::Poll);
    timer_->start();
    // The pads plugged in already are announced by the first poll.
    QTimer::singleShot(0, this, &Gamepads::Poll);
}

Gamepads::~Gamepads() {
    if (!sdl_->started) return;
    for (auto& [id, pad] : sdl_->pads) SDL_GameControllerClose(pad);
    UnplugVirtual();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    // SDL as a whole is shut only when no other subsystem is still running.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool Gamepads::available() const { return sdl_->started; }

QStringList Gamepads::names() const {
    QStringList names;
    for (const auto& [id, pad] : sdl_->pads) names << QString::fromUtf8(SDL_GameControllerName(pad));
    return names;
}

void Gamepads::PollNow() { Poll(); }

void Gamepads::Poll() {
    if (!sdl_->started) return;
    // Signals leave through the event loop (see the header).
    auto later = [this](auto signal, auto value) {
        // The signal and its value are captured by copy, so they outlive this poll.
        QMetaObject::invokeMethod(this, [this, signal, value] { emit(this->*signal)(value); }, Qt::QueuedConnection);
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_CONTROLLERDEVICEADDED: {
                SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
                if (!pad) break;
                const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                // A pad seen twice keeps its first handle and is announced once.
                if (sdl_->pads.count(id)) {
                    SDL_GameControllerClose(pad);  // already open: SDL counted it twice
                    break;
                }
                sdl_->pads[id] = pad;
                const char* name = SDL_GameControllerName(pad);
                later(&Gamepads::connected, QString::fromUtf8(name ? name : "?"));
                break;
            }
            case SDL_CONTROLLERDEVICEREMOVED: {
                auto it = sdl_->pads.find(e.cdevice.which);
                if (it == sdl_->pads.end()) break;
                const char* name = SDL_GameControllerName(it->second);
                const QString shown = QString::fromUtf8(name ? name : "?");
                SDL_GameControllerClose(it->second);
                sdl_->pads.erase(it);
                // Nothing stays held by a pad that is gone.
                dpad_.reset();
                stick_.reset();
                stickX_ = stickY_ = 0;
                later(&Gamepads::disconnected, shown);
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                const std::optional<PadButton> button = FromSdl(e.cbutton.button);
                if (!button) break;
                const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
                // The press itself moves once through the pressed signal below; Pressed starts the
                // repeat clock so Held at the end of this poll does not move a second time. A
                // release clears dpad_ only for the direction last pressed: hold Left, press Up,
                // release Left, and Up stays held.
                if (const std::optional<Direction> d = DirectionOf(*button)) {
                    if (down) {
                        dpad_ = d;
                        repeat_.Pressed(*d, clock_.elapsed());
                    } else if (dpad_ == d) {
                        dpad_.reset();
                    }
                }
                // Only presses are signalled; a release matters only to the held direction.
                if (down) later(&Gamepads::pressed, *button);
                break;
            }
            case SDL_CONTROLLERAXISMOTION:
                // Every open pad writes the same stickX_ and stickY_.
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = e.caxis.value;
                else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = e.caxis.value;
                else break;
                stick_ = StickDirection(stickX_, stickY_, stick_);
                break;
            default: break;
        }
    }
    // While the d-pad holds a direction, the stick is not looked at.
    if (const std::optional<Direction> move = repeat_.Held(dpad_ ? dpad_ : stick_, clock_.elapsed()))
        later(&Gamepads::pressed, ButtonOf(*move));
    // Set after the poll, so the first poll with a pad open already uses the short interval for
    // the next one.
    timer_->setInterval(sdl_->pads.empty() ? kIdlePollMs : kPollMs);
}

bool Gamepads::PlugVirtual() {
    if (!sdl_->started || sdl_->virtualPad) return false;
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // One bit for each button and axis, so all of them are present.
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = "ostrel virtual pad";
    // SDL maps a virtual controller's button n to controller button n.
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    // A negative value is SDL's failure; otherwise it is the device index to open.
    if (index < 0) return false;
    sdl_->virtualPad = SDL_JoystickOpen(index);
    if (!sdl_->virtualPad) {
        // Nothing stays attached when the open fails.
        SDL_JoystickDetachVirtual(index);
        return false;
    }
    return true;
}

void Gamepads::UnplugVirtual() {
    if (!sdl_->virtualPad) return;
    // The instance id is read before closing; detaching needs the device index, found by searching
    // the joysticks for that id.
    const SDL_JoystickID id = SDL_JoystickInstanceID(sdl_->virtualPad);
    SDL_JoystickClose(sdl_->virtualPad);
    sdl_->virtualPad = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) {
            SDL_JoystickDetachVirtual(i);
            break;
        }
}

bool Gamepads::SetVirtualButton(PadButton button, bool down) {
    // False when no virtual pad is plugged in or SDL refuses the change.
    return sdl_->virtualPad &&
           SDL_JoystickSetVirtualButton(sdl_->virtualPad, SdlButton(button), down ? SDL_PRESSED : SDL_RELEASED) == 0;
}

bool Gamepads::SetVirtualStick(int x, int y) {
    // Outside SDL's axis range a value is held at its end: 40000 becomes 32767.
    auto clamp = [](int v) { return static_cast<Sint16>(std::clamp(v, -32768, 32767)); };
    return sdl_->virtualPad && SDL_JoystickSetVirtualAxis(sdl_->virtualPad, SDL_CONTROLLER_AXIS_LEFTX, clamp(x)) == 0 &&
           SDL_JoystickSetVirtualAxis(sdl_->virtualPad, SDL_CONTROLLER_AXIS_LEFTY, clamp(y)) == 0;
}

}  // namespace ostrel
