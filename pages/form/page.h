// A page of the window as one unit: the class declares the page's controls
// and binds their handlers to its own member functions, in one place
// (`Declare`). The window holds the list of pages (Form1).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "pages/form/form.h"

namespace ostrel {

class Form1;
enum class Event;

class Page {
public:
    // `name` is the page's panel: "PageMake".
    Page(Form1& app, std::string_view name);
    virtual ~Page();
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    // Adds the page's panel and controls to the form and binds the handlers.
    virtual void Declare() = 0;
    const std::string& name() const { return name_; }

    // Whether the page, as it stands, offers no button on purpose: the
    // death page, an ending that hides every button. The game goes on only
    // through the menu, and the dispatcher leaves such a page as it is.
    virtual bool IsDesignedEnd() const { return false; }

protected:
    // The page's panel, at the window's origin, full size and hidden.
    Control& AddPage();
    // A control on this page, laid out in pixels; `index` -1 for a single
    // control, 0.. for an element of a control array.
    Control& Add(ControlKind kind, std::string_view base, int index, int x, int y, int width, int height,
                 std::string_view caption = "");
    Control& Add(ControlKind kind, std::string_view base, int x, int y, int width, int height,
                 std::string_view caption = "") {
        return Add(kind, base, -1, x, y, width, height, caption);
    }

    // Binds a handler: `control` names a control of the form (all elements of
    // an array share one handler, which gets the element's index) or a menu
    // command. A control the form lacks makes the window fail at start-up.
    template <class P>
    void On(std::string_view control, Event event, void (P::*handler)()) {
        P* self = static_cast<P*>(this);
        Bind(control, event, [self, handler](int) { (self->*handler)(); });
    }
    template <class P>
    void On(std::string_view control, Event event, void (P::*handler)(int)) {
        P* self = static_cast<P*>(this);
        Bind(control, event, [self, handler](int index) { (self->*handler)(index); });
    }

    Form& form();
    Control& operator[](std::string_view control);
    void Show(std::string_view control);
    void Hide(std::string_view control);

    Form1& app_;

private:
    void Bind(std::string_view control, Event event, std::function<void(int)> handler);
    std::string name_;
};

}  // namespace ostrel
