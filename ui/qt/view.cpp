/*
 * Builds a Qt widget for each control of the form model and keeps those widgets matching the model
 * after every event. Build makes one entry per control: its widget or timer, a copy of the look
 * last drawn, and the page it sits on. Fire and HandleInput run one game input at a time, guarded
 * by busy_, then call Sync. Sync redraws only the entries whose look has changed, rebuilds the Tab
 * order when needed, and settles the keyboard focus. Press*, MoveFocus and FocusFirstButton turn
 * keyboard and gamepad actions into the same clicks, limited to buttons a click could press.
 */
#include "ui/qt/view.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "core/text.h"
#include "ui/qt/focus_order.h"
#include "ui/qt/widgets.h"
#include "ui/record/recording.h"

namespace ostrel {

namespace {
// Rounds to the nearest whole pixel, halves away from zero: with 15 twips a pixel, 1000 twips is
// 66.67 and becomes 67.
int Px(int twips) { return static_cast<int>(std::lround(twips / static_cast<double>(kTwipsPerPixel))); }

// Turns each CR into a line break for Qt, so a lone CR breaks the line and a CR LF pair gives two
// breaks.
QString Display(const std::string& s) {
    QString q = QString::fromStdString(s);
    q.replace(QChar('\r'), QChar('\n'));
    return q;
}

// Compares every field that Apply draws, so Sync can skip an entry when it returns true. A field
// not listed here, such as defaultButton, never makes Sync redraw.
bool SameLook(const Control& a, const Control& b) {
    return a.caption == b.caption && a.visible == b.visible && a.enabled == b.enabled &&
           a.backColor == b.backColor && a.foreColor == b.foreColor && a.borderColor == b.borderColor &&
           a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height && a.font == b.font &&
           a.align == b.align && a.wordWrap == b.wordWrap && a.border == b.border && a.stretch == b.stretch &&
           a.locked == b.locked && a.maxLength == b.maxLength && a.selStart == b.selStart &&
           a.interval == b.interval && a.picture == b.picture && a.accessibleName == b.accessibleName &&
           a.description == b.description;
}

// What a screen reader says for a control: a label's or a button's caption,
// else what its page says it shows or is for. A text box is named by what
// it is for; its text is its value.
QString AccessibleName(const Control& c) {
    // An empty caption falls through to the page's accessibleName, then to its description.
    if ((c.kind == ControlKind::Label || c.kind == ControlKind::Button) && !c.caption.empty())
        return Display(c.caption);
    if (!c.accessibleName.empty()) return QString::fromStdString(c.accessibleName);
    return QString::fromStdString(c.description);
}

// Empty when it would repeat the name, so a screen reader does not read the same words twice.
QString AccessibleDescription(const Control& c) {
    const QString description = QString::fromStdString(c.description);
    return AccessibleName(c) == description ? QString() : description;
}

// The kinds that get a place in the Tab order and can start a MoveFocus walk.
bool TakesTheKeyboard(ControlKind kind) { return kind == ControlKind::Button || kind == ControlKind::TextBox; }

// Where a control lies on its page, in twips: the focus walks the page as
// the model lays it out, at any zoom.
QRect PlaceOf(const Control& c) { return QRect(c.left, c.top, std::max(1, c.width), std::max(1, c.height)); }
}  // namespace

// Picks font families by the characters in the game's font name, then sets a pixel size and
// boldness for the given zoom.
QFont FontFor(const Font& font, int zoom) {
    // The game names the classic Japanese system faces; the IPA fonts are
    // their free counterparts, with any installed CJK face behind them so no
    // character is ever drawn as an empty box.
    QStringList families;
    // A name containing the Mincho mark gets the Mincho faces; one containing the full-width P
    // gets the proportional Gothic first; any other name gets the fixed-width Gothic first.
    if (font.name.find("明朝") != std::string::npos) families << "IPAPMincho" << "IPAMincho";
    else if (font.name.find("Ｐ") != std::string::npos) families << "IPAPGothic" << "IPAGothic";
    else families << "IPAGothic" << "IPAPGothic";
    // Qt tries these in order, one character at a time, so the later families only draw what the
    // earlier ones lack.
    families << "Noto Sans CJK JP" << "Droid Sans Fallback" << "sans-serif";
    QFont f;
    f.setFamilies(families);
    // Points at the 96 dots per inch that twips assume, so layouts in twips
    // hold on any screen; zoomed as a whole, so a line of text keeps its
    // x1 proportions.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.size * 96.0 / 72.0))) * zoom);
    f.setBold(font.bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QColor ColourOf(Long colour) {
    // A negative colour means none, drawn as fully transparent.
    if (colour < 0) return Qt::transparent;
    // The low byte is red, the next green, the third blue: 0x0000FF is pure red and 0xFF0000 pure
    // blue.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// Copies the picture pixel by pixel with the same byte order as ColourOf, into an opaque RGB32
// image; an empty picture gives a null image.
QImage ImageOf(const Picture& picture) {
    if (picture.empty()) return {};
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < picture.width; ++x) {
            Long c = picture.At(x, y);
            line[x] = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        }
    }
    return image;
}

// The zoom is clamped to 1 through 4. Widgets are built here but not placed or styled until the
// first Sync.
View::View(Form1& app, QWidget* canvas, int zoom) : app_(app), canvas_(canvas), zoom_(std::clamp(zoom, 1, 4)) {
    // Installed before any widget exists, so the picture and shape widgets get their roles from
    // the start.
    InstallAccessibleRoles();
    Build();
}

void View::Build() {
    // A child's parent must come before it in controls(): WidgetOf only finds entries already
    // built.
    for (const auto& owned : app_.form.controls()) {
        const Control& c = *owned;
        QWidget* parent = canvas_;
        if (!c.parent.empty()) parent = WidgetOf(c.parent);
        QWidget* w = nullptr;
        QTimer* timer = nullptr;
        // Handlers capture the name, not the control, so each event looks up the model afresh when
        // it fires.
        const std::string name = c.name;
        switch (c.kind) {
            case ControlKind::Page:
            case ControlKind::Image:
            case ControlKind::PictureBox: {
                auto* pw = new PictureWidget(parent);
                if (c.kind == ControlKind::Page) {
                    // Pages take the keyboard, so a page with a default button can hold the focus
                    // and pass Enter and Space to the window.
                    pw->setFocusPolicy(Qt::StrongFocus);
                    pw->setRole(QAccessible::Pane);
                }
                connect(pw, &PictureWidget::clicked, this, [this, name] { Fire(name, Event::Click); });
                connect(pw, &PictureWidget::doubleClicked, this, [this, name] { Fire(name, Event::DblClick); });
                w = pw;
                break;
            }
            case ControlKind::Label: {
                auto* lw = new LabelWidget(parent);
                lw->setTextFormat(Qt::PlainText);
                lw->setMouseTracking(true);
                connect(lw, &LabelWidget::clicked, this, [this, name] { Fire(name, Event::Click); });
                connect(lw, &LabelWidget::doubleClicked, this, [this, name] { Fire(name, Event::DblClick); });
                connect(lw, &LabelWidget::mouseMoved, this, [this, name] { Fire(name, Event::MouseMove); });
                w = lw;
                break;
            }
            case ControlKind::Button: {
                auto* b = new ButtonWidget(parent);
                connect(b, &QPushButton::clicked, this, [this, name] { Fire(name, Event::Click); });
                w = b;
                break;
            }
            case ControlKind::TextBox: {
                auto* e = new TextBoxWidget(parent);
                e->setAttribute(Qt::WA_InputMethodEnabled, true);
                // textEdited is sent only for the player's edits, so the text that Apply writes
                // back is not typed again.
                connect(e, &QLineEdit::textEdited, this, [this, name, e](const QString& text) {
                    if (syncing_) return;
                    // The caret is counted in characters: in "a😀b" with the cursor after the
                    // emoji, left(3) holds two characters, so the caret is 2.
                    const int caret = static_cast<int>(text.left(e->cursorPosition()).toUcs4().size());
                    const std::string typed = text.toStdString();
                    // Records the whole new text, so replaying the command reproduces the edit
                    // without knowing the keys.
                    Handle("type " + name + " " + typed, [&] { app_.Type(name, typed, caret); });
                });
                w = e;
                break;
            }
            case ControlKind::Shape:
            case ControlKind::Line:
                w = new ShapeWidget(parent, c.kind == ControlKind::Line);
                break;
            // A timer has no widget; its entry keeps a null widget and Sync starts or stops the
            // QTimer instead.
            case ControlKind::Timer:
                timer = new QTimer(this);
                connect(timer, &QTimer::timeout, this, [this, name] { Fire(name, Event::Timer); });
                break;
        }
        // With two controls of the same name, the later one owns the index.
        index_[name] = entries_.size();
        // The copy of the control starts as "applied", and fresh makes the first Sync draw
        // everything regardless. The page is the direct parent only.
        entries_.push_back(Entry{&c, w, timer, c, true, c.parent.empty() ? nullptr : app_.form.Find(c.parent)});
    }
}

QWidget* View::WidgetOf(const std::string& control) const {
    auto it = index_.find(control);
    // Null for an unknown name and for a timer.
    return it == index_.end() ? nullptr : entries_[it->second].widget;
}

void View::Fire(const std::string& control, Event event) {
    // A tick of a timer the game has just stopped is not the game's.
    if (event == Event::Timer) {
        const Control* timer = app_.form.Find(control);
        if (!timer || !timer->enabled) return;
    }
    // The recorded command is empty when the game has no handler, so the recorder is skipped;
    // Dispatch still runs either way.
    Handle(app_.Handles(control, event) ? CommandFor(control, event) : "", [&] { app_.Dispatch(control, event); });
}

void View::Handle(const std::string& command, const std::function<void()>& handle) {
    // Begin and End bracket exactly what the handler changes, and only for a non-empty command.
    HandleInput([&] {
        if (recorder_ && !command.empty()) recorder_->Begin(command);
        handle();
        if (recorder_ && !command.empty()) recorder_->End();
    });
}

bool View::HandleInput(const std::function<void()>& handle) {
    // Refuses re-entry: a tick, or a click let through while a handler waits, is dropped rather
    // than queued.
    if (app_.ended() || busy_) return false;
    busy_ = true;
    handle();
    busy_ = false;
    // Sync runs only after the handler returns, so the widgets never show a half-handled event.
    Sync();
    if (app_.ended()) emit ended();
    return true;
}

std::string View::CommandFor(const std::string& control, Event event) const {
    switch (event) {
        case Event::Click:
            // A click on a menu item is recorded by its caption rather than its control name.
            for (const auto& item : app_.form.menu)
                if (item.name == control) return "menu " + item.caption;
            return "click " + control;
        case Event::DblClick: return "dblclick " + control;
        case Event::MouseMove: return "move " + control;
        case Event::Timer: return "tick";
        case Event::Change: return "";  // a text box's change comes with its typing
    }
    return "";
}

void View::Sync() {
    // Set while widgets are written, so their change signals are ignored as the game's own.
    syncing_ = true;
    bool keyboardOrder = false;
    // Only the very first call may hold pages back; later calls draw held entries because they are
    // still fresh.
    const bool first = !synced_;
    synced_ = true;
    bool held = false;
    for (auto& e : entries_) {
        const Control& c = *e.control;
        // Fresh entries are always drawn, whatever their look.
        if (!e.fresh && SameLook(c, e.applied)) continue;
        // At start-up only the title is drawn before it shows.
        if (first && e.page && !e.page->visible) {
            // The entry stays fresh and unapplied, so a later Sync draws it in full.
            held = true;
            continue;
        }
        // The Tab order depends on position and visibility, so it is rebuilt only when one of
        // those changes for a button or text box, or one is first drawn.
        if (TakesTheKeyboard(c.kind) &&
            (e.fresh || c.visible != e.applied.visible || c.left != e.applied.left || c.top != e.applied.top))
            keyboardOrder = true;
        if (e.timer) {
            // A zero or negative interval runs as one millisecond.
            e.timer->setInterval(std::max(1, c.interval));
            if (c.enabled && !e.timer->isActive()) e.timer->start();
            if (!c.enabled && e.timer->isActive()) e.timer->stop();
        } else if (e.widget) {
            // A null before makes Apply set everything, including the picture and caret.
            Apply(c, e.widget, e.fresh ? nullptr : &e.applied);
        }
        e.applied = c;
        e.fresh = false;
    }
    syncing_ = false;
    // Rebuilt after the loop, once every widget has its new geometry and visibility.
    if (keyboardOrder) OrderTheKeyboard();
    const Control* front = FrontPage();
    // Waits for the front page's paint, or for the next turn of the event loop when no page is
    // visible, before drawing the held entries.
    if (held) DrawTheRestAfterThePaintOf(front ? WidgetOf(front->name) : nullptr);
    const bool newPage = front != frontPage_;
    frontPage_ = front;
    QWidget* focus = QApplication::focusWidget();
    // A focus request from the game wins over the default-button and new-page rules, and is
    // consumed so it applies once.
    if (!app_.form.focusRequest.empty()) {
        if (QWidget* w = WidgetOf(app_.form.focusRequest)) w->setFocus(Qt::OtherFocusReason);
        app_.form.focusRequest.clear();
    } else if (const Control* page = PageWithDefaultButton()) {
        // The keyboard stays with the page, so Enter and Space reach the
        // window (which presses the default button), unless the player has
        // moved it to one of the page's buttons with Tab.
        QWidget* w = WidgetOf(page->name);
        // Counts only a visible, enabled, focusable widget inside the page, other than the page
        // itself.
        const bool onAButton = focus && focus != w && w && w->isAncestorOf(focus) && focus->isVisible() &&
                               focus->isEnabled() && focus->focusPolicy() != Qt::NoFocus;
        if (w && !w->hasFocus() && !onAButton) w->setFocus(Qt::OtherFocusReason);
    } else if (newPage && front) {
        // A new page takes the keyboard, so a screen reader names it and
        // Tab starts from its first button.
        QWidget* w = WidgetOf(front->name);
        // Left alone when the focus is already on something visible inside the new page.
        if (w && !(focus && w->isAncestorOf(focus) && focus->isVisible())) w->setFocus(Qt::OtherFocusReason);
    }
}

namespace {
// Runs `then` once, soon after `watched` has been painted; `owner` owns it
// and is the timer's context.
class AfterPaint : public QObject {
public:
    // Parented to the owner, so it is destroyed with it if no paint ever comes.
    AfterPaint(QObject* owner, QObject* watched, std::function<void()> then) : QObject(owner), then_(std::move(then)) {
        watched->installEventFilter(this);
    }

protected:
    // Returns false so the paint itself goes on as usual.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // A zero-delay shot runs after the paint is finished; with the owner as context it is
            // dropped if the owner is gone.
            QTimer::singleShot(0, parent(), then_);
            // Removed after the first paint, so the action runs only once.
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> then_;
};
}  // namespace

void View::DrawTheRestAfterThePaintOf(QWidget* front) {
    if (!front) {
        // With no page to wait for, the rest is drawn on the next turn of the event loop.
        QTimer::singleShot(0, this, [this] { Sync(); });
        return;
    }
    new AfterPaint(this, front, [this] { Sync(); });
}

// The last visible page in the form's order is taken as the one in front.
const Control* View::FrontPage() const {
    const Control* front = nullptr;
    for (const auto& c : app_.form.controls())
        if (c->kind == ControlKind::Page && c->visible) front = c.get();
    return front;
}

void View::OrderTheKeyboard() {
    // Tab goes through each page's buttons and text boxes in reading
    // order. Hidden ones are passed over by Tab itself.
    std::vector<QWidget*> chain;
    // Each page comes first in the chain, then its own direct buttons and text boxes, so Tab
    // passes from one page's controls to the next page.
    for (const auto& page : app_.form.controls()) {
        if (page->kind != ControlKind::Page) continue;
        chain.push_back(WidgetOf(page->name));
        std::vector<const Control*> keys;
        std::vector<QRect> places;
        for (const auto& c : app_.form.controls())
            if (c->parent == page->name && TakesTheKeyboard(c->kind)) {
                keys.push_back(c.get());
                places.push_back(PlaceOf(*c));
            }
        for (std::size_t i : ReadingOrder(places)) chain.push_back(WidgetOf(keys[i]->name));
    }
    // Links consecutive pairs; a null widget on either side leaves that pair unlinked.
    for (std::size_t i = 1; i < chain.size(); ++i)
        if (chain[i - 1] && chain[i]) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

// The last visible page that names a default button, which need not be the page in front.
const Control* View::PageWithDefaultButton() const {
    const Control* found = nullptr;
    for (const auto& c : app_.form.controls())
        if (c->kind == ControlKind::Page && c->visible && !c->defaultButton.empty()) found = c.get();
    return found;
}

const Control* View::CancelButton() const {
    // Only the page in front: a page left open beneath it gives no key.
    const Control* front = FrontPage();
    if (!front || front->cancelButton.empty()) return nullptr;
    // A cancel name that finds no control, or a hidden or disabled button, gives no key.
    const Control* button = app_.form.Find(front->cancelButton);
    if (!button || !button->visible || !button->enabled) return nullptr;
    return button;
}

const View::Entry* View::Focused() const {
    // Asks the canvas's window, so the answer holds even when the application's focus is
    // elsewhere.
    const QWidget* focus = canvas_->window()->focusWidget();
    if (!focus) return nullptr;
    for (const auto& e : entries_)
        if (e.widget == focus) return &e;
    return nullptr;
}

bool View::Usable(const Entry& e) const {
    // Both the model and the widget must agree: a widget not yet shown by Sync is not usable.
    return e.control->visible && e.control->enabled && e.widget && e.widget->isVisible() && e.widget->isEnabled();
}

std::vector<const View::Entry*> View::UsableButtons() const {
    std::vector<const Entry*> buttons;
    const Control* front = FrontPage();
    for (const auto& e : entries_)
        if (e.page && e.page == front && e.control->kind == ControlKind::Button && Usable(e)) buttons.push_back(&e);
    return buttons;
}

bool View::PressFocused() {
    const Entry* e = Focused();
    if (!e || e->control->kind != ControlKind::Button || !Usable(*e)) return false;
    Fire(e->control->name, Event::Click);
    return true;
}

bool View::PressDefault() {
    const Control* button = DefaultButton();
    if (!button) return false;
    Fire(button->name, Event::Click);
    return true;
}

bool View::PressCancel() {
    const Control* button = CancelButton();
    if (!button) return false;
    Fire(button->name, Event::Click);
    return true;
}

bool View::MoveFocus(Direction direction) {
    const std::vector<const Entry*> buttons = UsableButtons();
    const Entry* from = Focused();
    // From a button or a text box of the page in front; from anywhere else
    // the walk begins at the page's first button.
    if (!from || from->page != FrontPage() || !TakesTheKeyboard(from->control->kind) || !Usable(*from))
        return FocusFirstButton();
    // The starting control is left out, so StepFrom can only move to another button; from a text
    // box the targets are buttons only.
    std::vector<const Entry*> others;
    std::vector<QRect> places;
    for (const Entry* b : buttons)
        if (b != from) {
            others.push_back(b);
            places.push_back(PlaceOf(*b->control));
        }
    const int to = StepFrom(PlaceOf(*from->control), places, direction);
    // A negative step means no button lies that way, and the focus stays put.
    if (to < 0) return false;
    // The index is into others, which StepFrom was given as places in the same order.
    others[static_cast<std::size_t>(to)]->widget->setFocus(Qt::TabFocusReason);
    return true;
}

bool View::FocusFirstButton() {
    const Entry* focused = Focused();
    // Already on a usable button of the front page: nothing to do, and false says so.
    if (focused && focused->control->kind == ControlKind::Button && focused->page == FrontPage() && Usable(*focused))
        return false;
    const std::vector<const Entry*> buttons = UsableButtons();
    if (buttons.empty()) return false;
    std::vector<QRect> places;
    for (const Entry* b : buttons) places.push_back(PlaceOf(*b->control));
    // Reading order over the buttons' twip places, so the choice is the same at every zoom.
    buttons[ReadingOrder(places).front()]->widget->setFocus(Qt::TabFocusReason);
    return true;
}

void View::SetZoom(int zoom) {
    zoom = std::clamp(zoom, 1, 4);
    if (zoom == zoom_) return;
    zoom_ = zoom;
    // Marking all entries fresh makes Apply redraw fonts, geometry and pictures at the new zoom.
    for (auto& e : entries_) e.fresh = true;
    Sync();
}

const Control* View::DefaultButton() const {
    const Control* page = PageWithDefaultButton();
    if (!page) return nullptr;
    const Control* button = app_.form.Find(page->defaultButton);
    // Hidden or disabled buttons give nothing, so Enter presses only what a click could press.
    if (!button || !button->visible || !button->enabled) return nullptr;
    return button;
}

void View::Apply(const Control& c, QWidget* w, const Control* before) {
    const int z = zoom_;
    // Whole x1 pixels first, then zoomed: the page is the x1 page, larger.
    QRect geometry(Px(c.left) * z, Px(c.top) * z, std::max(0, Px(c.width)) * z, std::max(1, Px(c.height)) * z);
    const bool picture = c.kind == ControlKind::Image || c.kind == ControlKind::PictureBox;
    // A framed picture keeps every one of its pixels: the frame goes around.
    if (picture && c.border) geometry.adjust(-z, -z, z, z);
    w->setGeometry(geometry);
    w->setFont(FontFor(c.font, z));
    w->setEnabled(c.enabled);
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, ColourOf(c.foreColor));
    pal.setColor(QPalette::ButtonText, ColourOf(c.foreColor));
    pal.setColor(QPalette::Text, ColourOf(c.foreColor));
    switch (c.kind) {
        case ControlKind::Page:
        case ControlKind::Image:
        case ControlKind::PictureBox: {
            auto* pw = static_cast<PictureWidget*>(w);
            pw->setBackground(ColourOf(c.backColor));
            pw->setStretch(c.stretch);
            pw->setFrame(c.border);
            pw->setZoom(z);
            // The image is rebuilt only when the picture changed, or on a full redraw, since
            // setImage also drops the widget's scaled copy.
            if (!before || !(before->picture == c.picture)) pw->setImage(ImageOf(c.picture));
            break;
        }
        case ControlKind::Label: {
            auto* lw = static_cast<LabelWidget*>(w);
            lw->setPalette(pal);
            // Without a back colour the label paints no background, so its page shows through.
            lw->setAutoFillBackground(c.backColor >= 0);
            if (c.backColor >= 0) {
                QPalette p2 = lw->palette();
                p2.setColor(QPalette::Window, ColourOf(c.backColor));
                lw->setPalette(p2);
            }
            lw->setVertical(c.font.vertical);
            lw->setWordWrap(c.wordWrap);
            lw->setAlignment((c.align == Align::Center ? Qt::AlignHCenter
                              : c.align == Align::Right ? Qt::AlignRight
                                                        : Qt::AlignLeft) |
                             Qt::AlignTop);
            lw->setFrameStyle(c.border ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
            lw->setLineWidth(z);
            // Three x1 pixels of space inside a border, zoomed like everything else.
            lw->setMargin(c.border ? 3 * z : 0);
            lw->setText(Display(c.caption));
            break;
        }
        case ControlKind::Button: {
            auto* b = static_cast<ButtonWidget*>(w);
            b->setZoom(z);
            QString caption = Display(c.caption);
            // Doubled so Qt shows a single ampersand instead of taking it as a shortcut mark.
            caption.replace("&", "&&");
            b->setText(caption);
            if (c.backColor >= 0) pal.setColor(QPalette::Button, ColourOf(c.backColor));
            b->setPalette(pal);
            break;
        }
        case ControlKind::TextBox: {
            auto* e = static_cast<QLineEdit*>(w);
            e->setReadOnly(c.locked);
            e->setPalette(pal);
            QString text = QString::fromStdString(c.caption);
            // The caret is kept in characters; Qt counts UTF-16 units.
            auto caretUnits = [&text](int chars) {
                int units = 0;
                for (int i = 0; i < chars && units < text.size(); ++i)
                    units += text.at(units).isHighSurrogate() ? 2 : 1;
                return units;
            };
            // The text is set only when it differs, since setText moves the caret and clears undo;
            // a caret-only change just moves the caret.
            if (e->text() != text) {
                e->setText(text);
                e->setCursorPosition(caretUnits(c.selStart));
            } else if (!before || before->selStart != c.selStart) {
                e->setCursorPosition(caretUnits(c.selStart));
            }
            break;
        }
        case ControlKind::Shape:
        case ControlKind::Line:
            static_cast<ShapeWidget*>(w)->setColours(ColourOf(c.backColor), ColourOf(c.borderColor));
            static_cast<ShapeWidget*>(w)->setZoom(z);
            break;
        case ControlKind::Timer:
            break;
    }
    // Qt tells a screen reader when a name changes: a new message in a
    // fight is read out as it comes.
    const QString name = AccessibleName(c);
    // Set only on a change, so a screen reader hears each new message once; also set when the
    // widget has none yet.
    if (w->accessibleName() != name || w->accessibleName().isNull()) w->setAccessibleName(name);
    const QString description = AccessibleDescription(c);
    if (w->accessibleDescription() != description) w->setAccessibleDescription(description);
    // Visibility is set last, after every other property is in place.
    w->setVisible(c.visible);
}

}  // namespace ostrel
