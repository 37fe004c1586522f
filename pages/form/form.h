// The form model: the one window's pages and controls as plain data.
//
// Every control the game uses lives here with the properties the game
// reads and writes (caption or text, visibility, colours, position and size
// in twips, font, picture, locked). Pages change the model; a front-end
// draws it. Nothing here knows a toolkit.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/numbers.h"

namespace ostrel {

inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kPageWidth = 6015;   // twips
inline constexpr int kPageHeight = 4095;  // twips
inline constexpr int kWindowWidth = 6085;
inline constexpr int kWindowHeight = 4745;

// Colours are 0x00BBGGRR.
constexpr Long RGB(int r, int g, int b) { return (b << 16) | (g << 8) | r; }
inline constexpr Long kBlack = RGB(0, 0, 0);
inline constexpr Long kWhite = RGB(255, 255, 255);
inline constexpr Long kButtonFace = RGB(224, 224, 224);
inline constexpr Long kNoColour = -1;  // transparent / the parent's colour

// A picture held by an image, a picture box or a page: pixels as colours.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Long> pixels;  // row by row, 0x00BBGGRR

    bool empty() const { return width <= 0 || height <= 0; }
    Long At(int x, int y) const;
    void Set(int x, int y, Long colour);
    static Picture Blank(int width, int height, Long colour);
    bool operator==(const Picture&) const = default;
};

// How a picture file is sized as it is loaded.
enum class PictureFit {
    AsItIs,   // its own size
    Fill,     // covers the size, keeping its proportions; the overflow is cut off evenly
    Stretch,  // exactly the size, proportions ignored: as a stretched image draws it
};

struct PictureSize {
    int width = 0;  // pixels; AsItIs takes none
    int height = 0;
    PictureFit fit = PictureFit::AsItIs;
    bool operator==(const PictureSize&) const = default;
};

enum class ControlKind { Page, Label, Button, TextBox, Image, PictureBox, Shape, Line, Timer };

enum class Align { Left, Right, Center };

struct Font {
    std::string name = "ＭＳ Ｐゴシック";
    double size = 9;  // points
    bool bold = false;
    bool vertical = false;  // vertical writing: characters stacked top to bottom
    bool operator==(const Font&) const = default;
};

struct Control {
    std::string name;  // "LabMake3(2)" for element 2 of a control array
    std::string base;  // "LabMake3"
    int index = -1;    // array index, -1 for a single control
    ControlKind kind = ControlKind::Label;
    std::string parent;  // the page it sits on ("" for a page)

    std::string caption;  // caption of labels and buttons, text of text boxes
    bool visible = true;
    bool enabled = true;
    Long backColor = kNoColour;
    Long foreColor = kBlack;
    Long borderColor = kBlack;
    int left = 0, top = 0, width = 0, height = 0;  // twips
    Font font;
    Align align = Align::Left;
    bool wordWrap = true;
    bool border = false;      // a visible frame (labels, images, shapes)
    Picture picture;
    bool stretch = false;     // images: scale the picture to the control
    bool locked = false;      // text boxes: read-only
    int maxLength = 0;        // text boxes: 0 = no limit
    int selStart = 0;         // text boxes: caret position in characters
    int interval = 0;         // timers: milliseconds
    std::string defaultButton;  // pages: the button Enter and Space press
    std::string cancelButton;   // pages: the button Escape presses ("EXIT", "戻る")
    // For a screen reader, set by the page that knows: what the control
    // shows where no caption says it (a page's title, a picture's subject:
    // "主人公の肖像", the opponent's name), and what the control is for
    // ("ＨＰ" for the number beside it, "右手" for the line of the right
    // hand). A front-end names a control by its caption, else by these.
    std::string accessibleName;
    std::string description;

    int zOrder = 0;  // order of creation: later controls lie on top
};

// A handle to one control of the form: its place in the order the form
// made its controls. That order only grows, so a handle stays good for the
// form's whole life. A page keeps a handle for each control its code uses,
// made where the page declares the control; a misspelt handle is a
// compile error, where a misspelt name would only fail in play.
class ControlId {
public:
    ControlId() = default;
    // Whether a control has been declared for this handle.
    bool declared() const { return slot_ >= 0; }
    bool operator==(const ControlId&) const = default;

private:
    friend class Form;
    explicit ControlId(int slot) : slot_(slot) {}
    int slot_ = -1;
};

// A handle to a control array ("ComStrong1(0)" to "ComStrong1(5)"): its
// elements by index, `ComStrong1(2)` in code as in the name.
class ControlArray {
public:
    // The element at `index`; an index the array does not have is the
    // subscript error.
    ControlId operator()(int index) const;
    const std::string& base() const { return base_; }
    bool declared() const { return !base_.empty(); }

private:
    friend class Form;
    std::string base_;
    std::vector<ControlId> elements_;  // by index; an undeclared handle where the array has none
};

// A handle to a command of the window's menu.
class MenuId {
public:
    MenuId() = default;
    bool declared() const { return slot_ >= 0; }

private:
    friend class Form;
    explicit MenuId(int slot) : slot_(slot) {}
    int slot_ = -1;
};

class Form {
public:
    Form();

    Control& Add(ControlKind kind, std::string_view base, int index, std::string_view parent);
    Control& AddPage(std::string_view name);
    // A control laid out in pixels of the page (15 twips each).
    Control& AddAt(ControlKind kind, std::string_view base, int index, std::string_view page, int x, int y,
                   int width, int height, std::string_view caption = "");

    // Gives `handle` the control just made (the last one added), or makes
    // it an element of the array `handle`.
    void Keep(ControlId& handle, const Control& c) const;
    void Keep(ControlArray& handle, const Control& c) const;

    // A control by its handle or its name. Either is a look-up that an
    // injected fault can fail (InjectFaultAtLookup).
    Control& operator[](ControlId id);
    Control& operator[](std::string_view name);
    Control& At(std::string_view base, int index);
    // The name of the control a handle holds, without a look-up.
    const std::string& NameOf(ControlId id) const;
    const Control* Find(std::string_view name) const;
    Control* Find(std::string_view name);
    bool Has(std::string_view name) const { return Find(name) != nullptr; }

    // Controls in creation order (pages first where they were added first).
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    std::vector<std::string> PageNames() const;
    std::vector<std::string> VisiblePages() const;
    // The visible page that lies on top of the others (the last one shown
    // in creation order): the one a player sees and clicks. Empty when no
    // page is visible.
    std::string FrontPage() const;

    // A fault injected by tests: the nth look-up of a control by name from
    // now on (operator[], At) raises the overflow error, as a statement that
    // fails in the middle of a handler would. 0 turns it off; it fires once.
    void InjectFaultAtLookup(int n) { faultCountdown_ = n; }
    // Whether an injected fault is still waiting (the handler ended before
    // reaching it).
    bool FaultPending() const { return faultCountdown_ > 0; }

    std::string caption = "ostrel";
    // The control that should take the keyboard focus; a view moves the
    // focus there and clears the request.
    std::string focusRequest;

    // The window's menu: items with a parent caption sit in that menu, the
    // others directly on the menu bar.
    struct MenuItem {
        std::string name;     // the handler's control name, e.g. "mnuLoad"
        std::string caption;  // "データのロード"
        std::string menu;     // "file", or "" for the bar itself
    };
    std::vector<MenuItem> menu;
    MenuId AddMenuItem(std::string_view name, std::string_view caption, std::string_view inMenu);
    const MenuItem& operator[](MenuId id) const;

private:
    int faultCountdown_ = 0;
    std::vector<std::unique_ptr<Control>> controls_;
    std::map<std::string, Control*, std::less<>> byName_;
};

std::string ControlName(std::string_view base, int index);

}  // namespace ostrel
