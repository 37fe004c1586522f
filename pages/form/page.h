// A page of the window as one unit: the class declares the page's controls,
// keeps a handle to each control its code uses and binds their handlers to
// its own member functions, in one place (`Declare`). The window holds the
// list of pages (Form1).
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

    // Start-up has read the player's files (test mode is known); the title
    // is shown next.
    virtual void Started() {}
    // The title is shown: the page takes the state a new game starts from.
    virtual void ResetForTitle() {}

    // Whether the page, as it stands, offers no button on purpose: the
    // death page, an ending that hides every button. The game goes on only
    // through the menu, and the dispatcher leaves such a page as it is.
    virtual bool IsDesignedEnd() const { return false; }

protected:
    // The page's panel, at the window's origin, full size and hidden.
    Control& AddPage();
    // A control on this page, laid out in pixels, kept in `handle`. The
    // name is written here only: the code reaches the control through its
    // handle.
    Control& Add(ControlId& handle, ControlKind kind, std::string_view name, int x, int y, int width, int height,
                 std::string_view caption = "");
    // Element `index` of the control array `handle`.
    Control& Add(ControlArray& handle, int index, ControlKind kind, std::string_view base, int x, int y, int width,
                 int height, std::string_view caption = "");
    // A control the code never touches again (a sign, a fixed label): no
    // handle; `index` -1 for a single control.
    Control& Add(ControlKind kind, std::string_view base, int index, int x, int y, int width, int height,
                 std::string_view caption = "");
    Control& Add(ControlKind kind, std::string_view base, int x, int y, int width, int height,
                 std::string_view caption = "") {
        return Add(kind, base, -1, x, y, width, height, caption);
    }
    // A command of the window's menu (`inMenu` "" for the bar itself).
    void AddMenu(MenuId& handle, std::string_view name, std::string_view caption, std::string_view inMenu);

    // Binds a handler to a control, to every element of a control array
    // (the handler gets the element's index), or to a menu command. A
    // handle bound before its control is declared makes the window fail at
    // start-up.
    template <class P>
    void On(ControlId control, Event event, void (P::*handler)()) {
        P* self = static_cast<P*>(this);
        Bind(BaseOf(control), event, [self, handler](int) { (self->*handler)(); });
    }
    template <class P>
    void On(const ControlArray& control, Event event, void (P::*handler)(int)) {
        P* self = static_cast<P*>(this);
        Bind(BaseOf(control), event, [self, handler](int index) { (self->*handler)(index); });
    }
    template <class P>
    void On(MenuId command, Event event, void (P::*handler)()) {
        P* self = static_cast<P*>(this);
        Bind(NameOf(command), event, [self, handler](int) { (self->*handler)(); });
    }

    // By name (to go once every page keeps handles).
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
    Control& operator[](std::string_view control);
    void Show(std::string_view control);
    void Hide(std::string_view control);

    Form& form();
    // The page's own panel.
    Control& panel();
    Control& operator[](ControlId control);
    void Show(ControlId control);
    void Hide(ControlId control);
    // The buttons Enter and Space, and Escape, press on this page; none
    // when the handle is undeclared.
    void SetDefaultButton(ControlId button);
    void SetCancelButton(ControlId button);
    void ClearCancelButton();
    // Asks the front-end to put the keyboard on a control.
    void Focus(ControlId control);

    Form1& app_;

private:
    std::string BaseOf(ControlId control) const;
    std::string BaseOf(const ControlArray& control) const;
    std::string NameOf(MenuId command) const;
    void Bind(std::string_view control, Event event, std::function<void(int)> handler);
    std::string name_;
    ControlId panel_;
};

}  // namespace ostrel
