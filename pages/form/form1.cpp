/*
 * Drives the game's one window: the constructor lets each page declare its controls and handlers,
 * adds a hidden page of pictures read on first use, then checks every binding against the form.
 * Events arrive by control name, are split into base and array index, and found under a key of
 * base plus event suffix. Run executes a handler, turns each exception into the unexpected-error
 * box and counts nesting depth, so that EndProgram unwinds every level. After the outermost
 * handler of a failed event, KeepAWayOn falls back to the town or title when no clickable button
 * remains. Page forwards its helpers to its Form1 and that window's form.
 */
#include "pages/form/form1.h"

#include <new>
#include <set>
#include <stdexcept>

#include "core/random.h"
#include "core/text.h"
#include "persist/master_file.h"
#include "persist/program_folder.h"

namespace ostrel {

namespace {
std::string HandlerKey(std::string_view base, Event event) {
    // The table is indexed by the Event's underlying value, so its entries follow the enum order:
    // Click on "ComMain01" gives "ComMain01_Click".
    static const char* const kNames[] = {"_Click", "_DblClick", "_MouseMove", "_Change", "_Timer"};
    return std::string(base) + kNames[static_cast<int>(event)];
}

// "Name(3)" -> ("Name", 3); "Name" -> ("Name", -1).
std::pair<std::string_view, int> SplitIndex(std::string_view name) {
    if (name.empty() || name.back() != ')') return {name, -1};
    auto open = name.find('(');
    if (open == std::string_view::npos) return {name, -1};
    // The digits lie between the first '(' and the final ')': for "Name(3)" open is 4 and size 7,
    // so 7-4-2 = 1 character is taken, "3".
    std::string_view digits = name.substr(open + 1, name.size() - open - 2);
    // Empty or more than four digits counts as no index, which also keeps the int far from
    // overflow.
    if (digits.empty() || digits.size() > 4) return {name, -1};
    int index = 0;
    for (char c : digits) {
        // Any non-digit makes the whole text a plain name with index -1.
        if (c < '0' || c > '9') return {name, -1};
        index = index * 10 + (c - '0');
    }
    return {name.substr(0, open), index};
}
}  // namespace

std::string UnexpectedErrorText(int number) {
    return "予想外のエラーです。『エラー" + std::to_string(number) + "番』" + kCRs + "作成者に連絡して下さい。";
}

Form1::Form1(Host& h, const std::function<PageList(Form1&)>& pages) : host(h) {
    pages_ = pages(*this);
    // Every page declares before anything is checked, so CheckBindings sees all controls and
    // handlers at once.
    for (const auto& page : pages_) page->Declare();
    DeclarePreparedPictures();
    CheckBindings();
}

Form1::~Form1() = default;

void Form1::DeclarePreparedPictures() {
    // The stock hero portraits, the human rivals and the door, on a page that
    // is never shown.
    form.AddPage("PagePics");
    auto image = [this](const char* base, int index, const std::string& file) -> const Control& {
        Control& c = form.Add(ControlKind::Image, base, index, "PagePics");
        c.width = c.height = kPortraitSide * kTwipsPerPixel;
        // The file is only recorded here; PictureOf reads it on first request.
        unreadPrepared_[c.name] = file;
        return c;
    };
    for (int i = 0; i < 6; ++i)
        form.Keep(stockPortraits_, image("ImgHero", i, "pics\\hero" + std::to_string(i) + ".bmp"));
    // Rivals start at index 1, so element 0 of rivals_ stays undeclared and RivalPicture(0) throws
    // out_of_range.
    for (int i = 1; i <= 3; ++i) form.Keep(rivals_, image("ImgS", i, "pics\\rival" + std::to_string(i) + ".bmp"));
    form.Keep(door_, image("ImgDoor", -1, "pics\\door.bmp"));
}

const Picture& Form1::PictureOf(std::string_view control) {
    // The look-up comes first, so an unknown name throws before any file is tried; once read, the
    // entry leaves unreadPrepared_ and later calls return the stored picture.
    Control& c = form[control];
    if (auto unread = unreadPrepared_.find(control); unread != unreadPrepared_.end()) {
        // A file that cannot be read leaves the picture empty; it is tried
        // again the next time.
        if (auto p = LoadProgramPicture(unread->second)) {
            c.picture = std::move(*p);
            unreadPrepared_.erase(unread);
        }
    }
    return c.picture;
}

void Form1::CheckBindings() const {
    std::set<std::string, std::less<>> known;
    // Bases rather than full names are collected, since one handler serves every element of an
    // array.
    for (const auto& c : form.controls()) known.insert(c->base);
    for (const auto& item : form.menu) known.insert(item.name);
    for (const auto& [key, handler] : handlers_) {
        // The base is everything before the last '_', the separator HandlerKey added; none of the
        // suffixes holds another '_', so a base containing '_' still splits correctly.
        const std::string base = key.substr(0, key.rfind('_'));
        if (!known.count(base)) throw std::logic_error("a handler is bound to " + base + ", which the form does not have");
    }
    // The buttons a page gives to Enter, Space and Escape are its own.
    for (const auto& page : form.controls()) {
        if (page->kind != ControlKind::Page) continue;
        for (const std::string* name : {&page->defaultButton, &page->cancelButton}) {
            if (name->empty()) continue;
            const Control* button = form.Find(*name);
            // A default or cancel button must exist, be a button and sit on the same page.
            if (!button || button->kind != ControlKind::Button || button->parent != page->name)
                throw std::logic_error(page->name + " gives its keys to " + *name + ", which is not one of its buttons");
        }
    }
}

void Form1::FormLoad(bool seedFromClock) {
    if (seedFromClock) Random().SeedFromClock();
    // What a save killed half-way left beside its file is of no use.
    RemoveStaleWrites(host.ProgramFolder());
    Byte t = 0;
    // The master-file check runs as a handler so its errors reach the error box; if it ended the
    // program, start-up stops. On any other failure t stays 0 and test mode stays off.
    if (Run([&](int) { t = CheckMasterFile(host.ProgramFolder()); }, -1) && ended_) return;
    game.testMode = (t == 1) ? kTrue : 0;
    // Pages are told of start-up only after the master file has been checked.
    for (const auto& page : pages_) page->Started();
    // The window's size and centring are the front-end's: it is built at
    // kWindowWidth x kWindowHeight twips and centred on the screen.
    if (homes_.title) Run([&](int) { homes_.title(*this); }, -1);
}

void Form1::Bind(std::string_view control, Event event, std::function<void(int)> handler) {
    const std::string key = HandlerKey(control, event);
    // One handler per control and event: a second Bind for the same key throws while pages
    // declare.
    if (handlers_.count(key)) throw std::logic_error("two handlers for " + key);
    handlers_.emplace(key, std::move(handler));
}

bool Form1::Handles(std::string_view control, Event event) const {
    // The array index is stripped, so "ComStrong1(2)" answers for the handler bound to
    // "ComStrong1".
    return handlers_.count(HandlerKey(SplitIndex(control).first, event)) > 0;
}

std::vector<Event> Form1::EventsOf(std::string_view control) const {
    std::vector<Event> events;
    for (Event e : kAllEvents)
        if (Handles(control, e)) events.push_back(e);
    return events;
}

std::vector<std::string> Form1::BoundHandlers() const {
    std::vector<std::string> keys;
    for (const auto& [key, handler] : handlers_) keys.push_back(key);
    return keys;
}

bool Form1::HasAWayOn() const {
    const std::string front = form.FrontPage();
    if (front.empty()) return false;
    const Control* page = form.Find(front);
    for (const auto& p : pages_)
        if (p->name() == front && p->IsDesignedEnd()) return true;
    // On a disabled page none of its buttons can be clicked.
    if (!page->enabled) return false;
    for (const auto& c : form.controls())
        if (c->kind == ControlKind::Button && c->parent == front && c->visible && c->enabled &&
            Handles(c->name, Event::Click))
            return true;
    return false;
}

bool Form1::Dispatch(std::string_view control, Event event) {
    // Once the program has ended no further handler runs.
    if (ended_) return false;
    auto [base, index] = SplitIndex(control);
    auto it = handlers_.find(HandlerKey(base, event));
    if (it == handlers_.end()) return false;
    // The handler receives the index parsed from the name, -1 for a single control.
    Run(it->second, index);
    return true;
}

bool Form1::Run(const std::function<void(int)>& handler, int index) {
    ++depth_;
    bool ok = false;
    try {
        handler(index);
        ok = true;
    } catch (const EndProgram&) {
        ended_ = true;
        --depth_;
        if (depth_ > 0) throw;  // leave the outer handlers too
        failed_ = false;
        return true;
    } catch (const GameError& e) {
        ShowUnexpectedError(e.number());
    } catch (const std::bad_alloc&) {
        ShowUnexpectedError(7);  // out of memory
    } catch (const std::out_of_range&) {
        // The order of these catches matters: out_of_range derives from std::exception and must
        // come first. It covers the form's missing-control and array-subscript throws.
        ShowUnexpectedError(kErrSubscript);
    } catch (const std::exception&) {
        // Other standard exceptions, such as the logic_error for an undeclared handle, show number
        // 5.
        ShowUnexpectedError(5);  // invalid procedure call
    } catch (...) {
        ShowUnexpectedError(kErrInternal);
    }
    // failed_ latches for the whole event, so a failure in a nested handler is remembered even
    // when the outer one succeeds.
    if (!ok) failed_ = true;
    --depth_;
    // Once the outermost handler of the event has returned: a failure
    // somewhere in it may have left the player with nothing to click.
    if (depth_ == 0 && failed_) {
        // Cleared before recovery, so the next event starts without a failure.
        failed_ = false;
        if (!ended_) KeepAWayOn();
    }
    return ok;
}

void Form1::KeepAWayOn() {
    if (HasAWayOn()) return;
    // Handlers are not transactions: one that failed between hiding a page
    // and showing the next, or between a change and the buttons that follow
    // it, leaves whatever it had done. The player goes back to where the
    // game always goes on: the town, or the title while there is no hero.
    // The town is shown before it is redrawn, so it stands even when the
    // redraw fails; such a failure was already reported.
    auto back = [this](bool town) {
        // The town only while a hero is in play and a town home is set; otherwise the title.
        const auto& home = town && homes_.town ? homes_.town : homes_.title;
        if (!home) return;
        // With depth_ raised, any Run reached from the home counts as nested: an End rethrows out
        // to here, and no recovery starts inside recovery.
        ++depth_;
        try {
            home(*this);
        } catch (const EndProgram&) {
            ended_ = true;
        } catch (...) {
        }
        --depth_;
    };
    back(heroInPlay);
    // If the town still leaves no way on, the title is tried as the last resort.
    if (!ended_ && !HasAWayOn()) back(false);
}

bool Form1::Menu(std::string_view caption) {
    for (const auto& item : form.menu)
        if (item.caption == caption) return Dispatch(item.name, Event::Click);
    return false;
}

void Form1::Type(std::string_view control, std::string text, int caret) {
    Control& c = form[control];
    c.caption = std::move(text);
    int length = static_cast<int>(CharCount(c.caption));
    // A caret outside 0 to length goes to the end: with five characters, caret -1 or 9 gives
    // selStart 5.
    c.selStart = (caret < 0 || caret > length) ? length : caret;
    // Unlike SetText, the change event runs even when the text is unchanged.
    Dispatch(control, Event::Change);
}

void Form1::SetText(std::string_view control, std::string text) {
    Control& c = form[control];
    // Unchanged text returns early: no change event, and the caret stays where it was.
    if (c.caption == text) return;
    c.caption = std::move(text);
    c.selStart = 0;
    Dispatch(control, Event::Change);
}

void Form1::SetText(ControlId control, std::string text) { SetText(form.NameOf(control), std::move(text)); }

void Form1::ShowOnly(std::string_view page) {
    for (const auto& c : form.controls())
        if (c->kind == ControlKind::Page) c->visible = c->name == page;
}

MsgResult Form1::Msg(const std::string& title, const std::string& text, MsgIcon icon, MsgButtons buttons) {
    return host.MessageBox(title, text, icon, buttons);
}

void Form1::ShowUnexpectedError(int number) {
    host.MessageBox("オストレル", UnexpectedErrorText(number), MsgIcon::Critical, MsgButtons::Ok);
}

void Form1::End() {
    ended_ = true;
    host.Quit();
    // The throw unwinds through Run, which catches EndProgram at each nesting level.
    throw EndProgram{};
}

PictureSize DrawnSize(const Control& image) {
    if (!image.stretch) return {};
    // Only stretched images get a target size, the control's twips divided into pixels: 1500 twips
    // wide gives 100.
    return {image.width / kTwipsPerPixel, image.height / kTwipsPerPixel, PictureFit::Stretch};
}

std::optional<Picture> Form1::LoadProgramPicture(const std::string& relative, PictureSize size) {
    // One copy for each file and size it is drawn at.
    const std::string key = relative + '|' + std::to_string(size.width) + 'x' + std::to_string(size.height) + '|' +
                            std::to_string(static_cast<int>(size.fit));
    if (auto known = programPictures_.find(key); known != programPictures_.end()) return known->second;
    std::string path = host.PictureFolder();
    // A '/' is appended only when the folder is non-empty and does not already end in one.
    if (!path.empty() && path.back() != '/') path += '/';
    // The game names its pictures "cg\name.bmp"; the folder separator of
    // this platform is '/'.
    for (char c : relative) path += (c == '\\') ? '/' : c;
    std::optional<Picture> picture = host.LoadPicture(path, size);
    // Only successful loads are stored, so a file that failed is read again next time.
    if (picture) programPictures_.emplace(key, *picture);
    return picture;
}

// --- Page ---

Page::Page(Form1& app, std::string_view name) : app_(app), name_(name) {}
Page::~Page() = default;

Form& Page::form() { return app_.form; }
Control& Page::panel() { return app_.form[panel_]; }
Control& Page::operator[](ControlId control) { return app_.form[control]; }
void Page::Show(ControlId control) { app_.form[control].visible = true; }
void Page::Hide(ControlId control) { app_.form[control].visible = false; }
Control& Page::operator[](std::string_view control) { return app_.form[control]; }
void Page::Show(std::string_view control) { app_.Show(control); }
void Page::Hide(std::string_view control) { app_.Hide(control); }

void Page::SetDefaultButton(ControlId button) { panel().defaultButton = app_.form.NameOf(button); }
void Page::SetCancelButton(ControlId button) { panel().cancelButton = app_.form.NameOf(button); }
void Page::ClearCancelButton() { panel().cancelButton.clear(); }
void Page::Focus(ControlId control) { app_.form.focusRequest = app_.form.NameOf(control); }

Control& Page::AddPage() {
    Control& c = app_.form.AddPage(name_);
    // A page adds its panel once: a second call throws on the duplicate page name.
    app_.form.Keep(panel_, c);
    return c;
}

Control& Page::Add(ControlId& handle, ControlKind kind, std::string_view name, int x, int y, int width, int height,
                   std::string_view caption) {
    Control& c = Add(kind, name, -1, x, y, width, height, caption);
    app_.form.Keep(handle, c);
    return c;
}

Control& Page::Add(ControlArray& handle, int index, ControlKind kind, std::string_view base, int x, int y, int width,
                   int height, std::string_view caption) {
    Control& c = Add(kind, base, index, x, y, width, height, caption);
    app_.form.Keep(handle, c);
    return c;
}

Control& Page::Add(ControlKind kind, std::string_view base, int index, int x, int y, int width, int height,
                   std::string_view caption) {
    // The control's parent is this page's name.
    return app_.form.AddAt(kind, base, index, name_, x, y, width, height, caption);
}

void Page::AddMenu(MenuId& handle, std::string_view name, std::string_view caption, std::string_view inMenu) {
    if (handle.declared()) throw std::logic_error("a second menu command for the handle of " + std::string(name));
    handle = app_.form.AddMenuItem(name, caption, inMenu);
}

std::string Page::BaseOf(ControlId control) const {
    if (!control.declared()) throw std::logic_error(name_ + " binds a handler to a control it has not declared");
    // The base is read from the control itself; for a single control it equals the name.
    return app_.form.Find(app_.form.NameOf(control))->base;
}

std::string Page::BaseOf(const ControlArray& control) const {
    if (!control.declared()) throw std::logic_error(name_ + " binds a handler to a control array it has not declared");
    return control.base();
}

std::string Page::NameOf(MenuId command) const {
    if (!command.declared()) throw std::logic_error(name_ + " binds a handler to a menu command it has not declared");
    return app_.form[command].name;
}

void Page::Bind(std::string_view control, Event event, std::function<void(int)> handler) {
    app_.Bind(control, event, std::move(handler));
}

}  // namespace ostrel
