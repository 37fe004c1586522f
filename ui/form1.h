// Form1: the game's one window. It owns the game state, the form model and
// the pages, and runs every event handler through one dispatcher that traps
// run-time errors, so no error ever ends the program.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/records.h"
#include "ui/form.h"
#include "ui/host.h"

namespace ostrel {

class TitlePage;
class MakePage;
class MainPage;
class StagePage;
class StoryPage;
class BattlePage;

enum class Event { Click, DblClick, MouseMove, Change, Timer };

// Thrown by Form1::End to leave every handler at once when the program ends.
struct EndProgram {};

class Form1 {
public:
    explicit Form1(Host& host);
    ~Form1();
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    Host& host;
    Game game;
    Form form;

    // Form-level variables of the character sheet, shared by the pages that
    // open it (new game, status view, Rasetsu view).
    Integer portraitIndex = 0;
    bool filePortraitShown = false;
    Byte sheetMode = 0;

    std::unique_ptr<TitlePage> title;
    std::unique_ptr<MakePage> make;
    std::unique_ptr<MainPage> town;
    std::unique_ptr<StagePage> stage;
    std::unique_ptr<StoryPage> story;
    std::unique_ptr<BattlePage> battle;

    // Start-up, once. `seedFromClock` is false when a caller (the headless
    // player, a test) has seeded the random source itself.
    void FormLoad(bool seedFromClock = true);

    // Run the handler of a control's event. A name may carry an array index:
    // "ComStrong1(2)". Returns false when the control has no such handler.
    bool Dispatch(std::string_view control, Event event);
    // A menu command by its caption ("初めから", "exit", ...).
    bool Menu(std::string_view caption);
    // A text box edited by the player: the new text with the caret where the
    // player left it (-1: at the end), then its change event.
    void Type(std::string_view control, std::string text, int caret = -1);

    bool ended() const { return ended_; }

    // --- for handlers ---
    using Handler = std::function<void(int index)>;
    void On(std::string_view base, Event event, Handler handler);

    // Set a text box's text the way the program does: the change event runs
    // when the text really changes.
    void SetText(std::string_view control, std::string text);
    void Show(std::string_view control) { form[control].visible = true; }
    void Hide(std::string_view control) { form[control].visible = false; }
    MsgResult Msg(const std::string& title, const std::string& text, MsgIcon icon = MsgIcon::None,
                  MsgButtons buttons = MsgButtons::Ok);
    // The "unexpected error" box with the error's number.
    void ShowUnexpectedError(int number);
    // End the program now: ask the host to quit and leave every handler.
    [[noreturn]] void End();
    // The bitmap file "folder\name" relative to the program folder.
    std::optional<Picture> LoadProgramPicture(const std::string& relative);

private:
    void BuildForm();
    void LoadPreparedPictures();
    bool Run(const Handler& handler, int index);

    std::map<std::string, Handler, std::less<>> handlers_;
    bool ended_ = false;
    int depth_ = 0;
};

// The text of the "unexpected error" box.
std::string UnexpectedErrorText(int number);

}  // namespace ostrel
