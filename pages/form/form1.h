// Form1: the game's one window. It owns the game state, the form model and
// the list of pages, and runs every event handler through one dispatcher
// that traps run-time errors, so no error ever ends the program.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "core/records.h"
#include "pages/form/form.h"
#include "pages/form/host.h"
#include "pages/form/page.h"

namespace ostrel {

enum class Event { Click, DblClick, MouseMove, Change, Timer };
inline constexpr Event kAllEvents[] = {Event::Click, Event::DblClick, Event::MouseMove, Event::Change, Event::Timer};

// Thrown by Form1::End to leave every handler at once when the program ends.
struct EndProgram {};

// The size a picture file is loaded at for an image: a stretched image
// gets it at the image's own size, so a large file is not kept whole; any
// other image at the file's own size.
PictureSize DrawnSize(const Control& image);

class Form1;
using PageList = std::vector<std::unique_ptr<Page>>;
// The game's pages, in the order the title normalises them; a later page
// lies on top of an earlier one. Tells the window its home pages
// (pages/list/page_list.cpp).
PageList TheGamePages(Form1& app);

// The pages the game always goes on from: the town while a hero is in
// play, else the title.
struct HomePages {
    std::function<void(Form1&)> town;
    std::function<void(Form1&)> title;
};

class Form1 {
public:
    // Declares every page of `pages` and checks that each handler is bound
    // to a control the form has: a page that binds a missing control makes
    // the window fail here, at start-up.
    explicit Form1(Host& host, const std::function<PageList(Form1&)>& pages = TheGamePages);
    ~Form1();
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    Host& host;
    Game game;
    Form form;

    // The page of type P from the page list.
    template <class P>
    P& Get() {
        for (const auto& page : pages_)
            if (auto* p = dynamic_cast<P*>(page.get())) return *p;
        throw std::logic_error(std::string("no page of type ") + typeid(P).name());
    }
    // The page of type P, or nothing when the list has none.
    template <class P>
    P* Find() {
        for (const auto& page : pages_)
            if (auto* p = dynamic_cast<P*>(page.get())) return p;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Page>>& pages() const { return pages_; }

    // Start-up, once. `seedFromClock` is false when a caller (the headless
    // player, a test) has seeded the random source itself.
    void FormLoad(bool seedFromClock = true);

    // Run the handler of a control's event. A name may carry an array index:
    // "ComStrong1(2)". Returns false when the control has no such handler.
    bool Dispatch(std::string_view control, Event event);
    // Whether a handler is bound to this control's event.
    bool Handles(std::string_view control, Event event) const;
    // The events of a control that have a handler, in the order of Event.
    std::vector<Event> EventsOf(std::string_view control) const;
    // Whether the player has a way on: the page in front has a visible,
    // enabled button with a click handler, or is a designed end.
    bool HasAWayOn() const;
    // A menu command by its caption ("初めから", "exit", ...).
    bool Menu(std::string_view caption);
    // A text box edited by the player: the new text with the caret where the
    // player left it (-1: at the end), then its change event.
    void Type(std::string_view control, std::string text, int caret = -1);

    bool ended() const { return ended_; }

    // The homes, told by the page list. Start-up shows the title; after a
    // failed handler that left no way on, the dispatcher shows the town or
    // the title (see KeepAWayOn).
    void SetHomePages(HomePages homes) { homes_ = std::move(homes); }
    // Whether a hero is in play: the town has been entered since the title
    // was last shown. The town sets it, the title clears it.
    bool heroInPlay = false;

    // --- for pages ---
    // Registers a handler (Page::On does this); checked against the form
    // once every page is declared.
    void Bind(std::string_view control, Event event, std::function<void(int index)> handler);
    // Set a text box's text the way the program does: the change event runs
    // when the text really changes.
    void SetText(std::string_view control, std::string text);
    void SetText(ControlId control, std::string text);
    void Show(std::string_view control) { form[control].visible = true; }
    void Hide(std::string_view control) { form[control].visible = false; }
    // Shows `page` and hides every other page.
    void ShowOnly(std::string_view page);
    MsgResult Msg(const std::string& title, const std::string& text, MsgIcon icon = MsgIcon::None,
                  MsgButtons buttons = MsgButtons::Ok);
    // The "unexpected error" box with the error's number.
    void ShowUnexpectedError(int number);
    // Every handler bound, by its key ("ComMain01_Click").
    std::vector<std::string> BoundHandlers() const;
    // End the program now: ask the host to quit and leave every handler.
    [[noreturn]] void End();
    // The bitmap file "folder\name" relative to the picture folder, at its
    // own size or fitted to a size (see DrawnSize). The game's own pictures
    // do not change while it runs: each file is read once for each size,
    // and a picture that could not be read is tried again next time.
    std::optional<Picture> LoadProgramPicture(const std::string& relative, PictureSize size = {});
    // A control's picture. The prepared pictures (the stock portraits, the
    // human rivals, the door) are read from their files the first time they
    // are asked for, not at start-up, which the title does not need them for.
    const Picture& PictureOf(std::string_view control);
    // The prepared pictures by what they show: the stock hero portraits
    // 0..5, the human rivals 1..3 and the door.
    const Picture& StockPortrait(int index) { return PictureOf(form.NameOf(stockPortraits_(index))); }
    const Picture& RivalPicture(int rival) { return PictureOf(form.NameOf(rivals_(rival))); }
    const Picture& DoorPicture() { return PictureOf(form.NameOf(door_)); }

private:
    void DeclarePreparedPictures();
    void CheckBindings() const;
    bool Run(const std::function<void(int)>& handler, int index);
    // After a handler failed: when the player is left with no way on, the
    // town (or the title, before there is a hero) is shown.
    void KeepAWayOn();

    PageList pages_;
    HomePages homes_;
    ControlArray stockPortraits_;
    ControlArray rivals_;
    ControlId door_;
    std::map<std::string, std::function<void(int)>, std::less<>> handlers_;
    std::map<std::string, Picture, std::less<>> programPictures_;  // by relative name and size
    std::map<std::string, std::string, std::less<>> unreadPrepared_;  // control -> its file, until read
    bool ended_ = false;
    int depth_ = 0;
    bool failed_ = false;  // a handler of the current event failed
};

// The text of the "unexpected error" box.
std::string UnexpectedErrorText(int number);

// The error number shown for a failure that is no error of the game's rules
// nor a standard exception: an internal error.
inline constexpr int kErrInternal = 51;

}  // namespace ostrel
