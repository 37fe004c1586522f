// The generic view: a Qt widget for every control of the form model, placed
// at twips / 15 pixels times the zoom, and after each event the model's
// changes copied to the widgets. It owns no game rule.
//
// The zoom (x1 to x4) scales the whole page by whole pixels: every position
// and size is the x1 pixel times the zoom, fonts are drawn at the zoomed
// size (sharp, never a scaled bitmap), pictures are repeated pixel by pixel.
#pragma once

#include <QFont>
#include <QObject>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "pages/form/form1.h"
#include "ui/qt/focus_order.h"

class QTimer;

namespace ostrel {

class Recorder;

// The Qt font for a control's font, `zoom` times its x1 pixel size.
QFont FontFor(const Font& font, int zoom = 1);
QColor ColourOf(Long colour);
QImage ImageOf(const Picture& picture);

class View : public QObject {
    Q_OBJECT
public:
    // The widgets of every control, drawn at `zoom` by the first Sync().
    View(Form1& app, QWidget* canvas, int zoom = 1);

    // Runs a control's event and brings the widgets up to date. The game
    // handles one event at a time: an event that comes while another is
    // handled (a timer tick while a box is open) is dropped.
    void Fire(const std::string& control, Event event);
    // Every event the game handles is told to `recorder` (ui/record), as
    // the headless player's command for it.
    void SetRecorder(Recorder* recorder) { recorder_ = recorder; }
    // Copies every change of the model to the widgets. The first draws
    // only the visible pages, so that the title shows as soon as it can; the
    // others follow once it has been painted, or at the next Sync.
    void Sync();
    QWidget* WidgetOf(const std::string& control) const;
    // The visible page's default button when it can be pressed (the button
    // Enter and Space press), else nothing.
    const Control* DefaultButton() const;
    // The front page's cancel button when it can be pressed (the button
    // Escape presses), else nothing.
    const Control* CancelButton() const;

    // The few actions every input device ends in: the keyboard and a
    // gamepad both call these, and each goes through Fire as a click does.
    // A button is pressed only when a click could press it: shown and
    // enabled, in the model and on the screen. Each says whether it did
    // anything.
    //
    // Presses the button that has the keyboard focus.
    bool PressFocused();
    // Presses the visible page's default button ("▼").
    bool PressDefault();
    // Presses the front page's cancel button ("EXIT", "戻る").
    bool PressCancel();
    // Moves the focus one step in `direction` among the buttons of the page
    // in front (focus_order.h); from no button there, to its first.
    bool MoveFocus(Direction direction);
    // Puts the focus on the first button of the page in front, in reading
    // order, when no button there has it.
    bool FocusFirstButton();
    // An event is being handled (a box of the game is open, or a handler
    // lets pending events run): input for the game waits.
    bool busy() const { return busy_; }
    // Runs `handle` as one input of the game that is not a control's event
    // (a character received): nothing else is handled meanwhile, so a tick
    // while its box is open is dropped, and the widgets are brought up to
    // date after it. False, and nothing runs, while the game is busy or has
    // ended. What it does is told to the recorder by the caller.
    bool HandleInput(const std::function<void()>& handle);

    int zoom() const { return zoom_; }
    // Redraws every control at `zoom` times its x1 size.
    void SetZoom(int zoom);

signals:
    void ended();

private:
    void Build();
    // Runs `handle` as the game's one event, told to the recorder as
    // `command` ("" when the game has no handler for it).
    void Handle(const std::string& command, const std::function<void()>& handle);
    // The player's command for a control's event.
    std::string CommandFor(const std::string& control, Event event) const;
    const Control* PageWithDefaultButton() const;
    struct Entry;
    // The entry whose widget has the window's keyboard focus, if any.
    const Entry* Focused() const;
    bool Usable(const Entry& e) const;
    // The buttons of the page in front that a click could press now.
    std::vector<const Entry*> UsableButtons() const;
    // The visible page on top.
    const Control* FrontPage() const;
    // Tab order: every page's buttons and text boxes in reading order.
    void OrderTheKeyboard();
    void Apply(const Control& c, QWidget* w, const Control* before);

    struct Entry {
        const Control* control;
        QWidget* widget;
        QTimer* timer = nullptr;
        Control applied;
        bool fresh = true;
        const Control* page = nullptr;  // the page it sits on
    };
    // After the first Sync, which drew only the visible pages: the rest
    // once the page in front has been painted.
    void DrawTheRestAfterThePaintOf(QWidget* front);
    Form1& app_;
    QWidget* canvas_;
    std::vector<Entry> entries_;
    std::map<std::string, std::size_t> index_;
    bool syncing_ = false;
    bool synced_ = false;  // the first Sync has been made
    bool busy_ = false;  // an event is being handled
    Recorder* recorder_ = nullptr;
    const Control* frontPage_ = nullptr;
    int zoom_ = 1;
};

}  // namespace ostrel
