/*
 * Tests the title page and the window machinery under it. ScriptedHost records message boxes,
 * queued answers and the quit request, and ScopedRandom lets a test queue its next random values
 * with Then. TitleFixture builds Form1 and calls FormLoad(false) before each test, while the
 * Dispatcher, Pages and MasterFile tests build their own window. The tests cover the title's
 * timer-driven shake and wrapping tickers, the version and exit menus, and leaving and returning
 * to the title. They also cover handlers that throw, start-up checks on handlers and keys given to
 * controls, page order, the readable name of controls, and test mode read from master.txt in the
 * host folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "core/random.h"
#include "tests/support/scripted_host.h"
#include "pages/form/form1.h"
#include "pages/title/title_page.h"
#include "pages/town/make_page.h"

namespace ostrel {
namespace {

using testing::ScriptedHost;

struct TitleFixture : ::testing::Test {
    ScriptedHost host;
    // Tests queue the values this returns next through Then. The title's click draws from it to
    // pick the shake.
    ScopedRandom random{1};
    Form1 app{host};
    void SetUp() override { app.FormLoad(false); }
    // Controls are looked up by name in the form; an array element is named like "ComStory2(0)".
    Control& C(const char* name) { return app.form[name]; }
};

TEST_F(TitleFixture, StartsOnTheTitleWithTheTimerRunning) {
    EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageTitle"});
    EXPECT_TRUE(C("TimTitle").enabled);
    EXPECT_EQ(C("TimTitle").interval, 50);
    EXPECT_EQ(C("LabTitle1").left, 4680);
    EXPECT_EQ(C("LabTitle1").top, 2520);
    EXPECT_EQ(C("LabTitle2").left, 6015);
    // Each ticker is two copies of one label set end to end. LabTitle4 starts one width to the
    // right of LabTitle2, and LabTitle5 one height below LabTitle3.
    EXPECT_EQ(C("LabTitle4").left, 6015 + C("LabTitle2").width);
    EXPECT_EQ(C("LabTitle3").top, 4095);
    EXPECT_EQ(C("LabTitle5").top, 4095 + C("LabTitle3").height);
    // Every page panel except PagePics covers the same 6015 by 4095 area at the origin.
    for (const auto& page : app.form.PageNames()) {
        const Control& p = C(page.c_str());
        if (page == "PagePics") continue;
        EXPECT_EQ(p.left, 0) << page;
        EXPECT_EQ(p.top, 0) << page;
        EXPECT_EQ(p.width, 6015) << page;
        EXPECT_EQ(p.height, 4095) << page;
    }
}

TEST_F(TitleFixture, ShakeOfFiveMovesTheTitleAndComesToRest) {
    for (bool horizontal : {true, false}) {
        app.Get<TitlePage>().shakeCount = 5;
        app.Get<TitlePage>().shakeHorizontal = horizontal ? 1 : 0;
        std::vector<int> offsets;
        for (int i = 0; i < 5; ++i) {
            app.Dispatch("TimTitle", Event::Timer);
            offsets.push_back(horizontal ? C("LabTitle1").left - 4680 : C("LabTitle1").top - 2520);
        }
        // Each tick lowers the count and moves the title by 15 times what is left. The move is
        // negative when the remainder is even and positive when odd: 4 gives -60, 3 gives +45, and
        // 0 puts it back.
        EXPECT_EQ(offsets, (std::vector<int>{-60, 45, -30, 15, 0}));
        // With the count at zero, a further tick leaves the title at its rest position.
        app.Dispatch("TimTitle", Event::Timer);  // at rest: no more movement
        EXPECT_EQ(C("LabTitle1").left, 4680);
        EXPECT_EQ(C("LabTitle1").top, 2520);
    }
}

TEST_F(TitleFixture, ClickRestartsTheShakeFromRest) {
    // The first draw picks the count and the second the direction: 0.0 and 0.9 give five ticks
    // sideways. Later, 0.99 and 0.1 give 24 ticks up and down.
    random.Then(0.0f).Then(0.9f);  // count 5, horizontal
    app.Dispatch("LabTitle1", Event::Click);
    EXPECT_EQ(app.Get<TitlePage>().shakeCount, 5);
    EXPECT_EQ(app.Get<TitlePage>().shakeHorizontal, 1);
    app.Dispatch("TimTitle", Event::Timer);
    EXPECT_EQ(C("LabTitle1").left, 4680 - 60);
    random.Then(0.99f).Then(0.1f);  // count 24, vertical
    app.Dispatch("LabTitle1", Event::Click);
    // A click in mid-shake puts the title back at rest before the new shake begins, so offsets
    // never add up.
    EXPECT_EQ(C("LabTitle1").left, 4680);  // put back at rest
    EXPECT_EQ(C("LabTitle1").top, 2520);
    EXPECT_EQ(app.Get<TitlePage>().shakeCount, 24);
    EXPECT_EQ(app.Get<TitlePage>().shakeHorizontal, 0);
    app.Dispatch("TimTitle", Event::Timer);
    // With 24 ticks, 23 are left after the first, and 23 is odd, so the move is +23 times 15,
    // downward.
    EXPECT_EQ(C("LabTitle1").top, 2520 + 23 * 15);
    EXPECT_EQ(C("LabTitle1").left, 4680);
}

TEST_F(TitleFixture, TickersWrapEndlessly) {
    const int w = C("LabTitle2").width;
    const int h = C("LabTitle3").height;
    // Over many full cycles no copy drifts away: each stays within one
    // ticker length (and one step) of the page.
    for (int i = 0; i < 2000; ++i) {
        app.Dispatch("TimTitle", Event::Timer);
        for (const char* n : {"LabTitle2", "LabTitle4"}) {
            // A copy may sit one full ticker length plus one 75 step off either side, but never
            // further. Otherwise it has drifted instead of wrapping.
            ASSERT_GT(C(n).left, -w - 75) << i;
            ASSERT_LE(C(n).left, 6015 + w) << i;
        }
        for (const char* n : {"LabTitle3", "LabTitle5"}) {
            ASSERT_GT(C(n).top, -h - 75) << i;
            ASSERT_LE(C(n).top, 4095 + h) << i;
        }
    }
    // The first copy has wrapped at least once in that time.
    int start = C("LabTitle2").left;
    bool wrapped = false;
    // A copy moving 75 per tick needs about (6015 + 2w) / 75 ticks to cross the page and both
    // ticker lengths. Two extra ticks ensure a wrap, seen as the left edge jumping up.
    for (int i = 0; i < (6015 + 2 * w) / 75 + 2; ++i) {
        app.Dispatch("TimTitle", Event::Timer);
        if (C("LabTitle2").left > start) wrapped = true;
        start = C("LabTitle2").left;
    }
    EXPECT_TRUE(wrapped);
}

TEST_F(TitleFixture, TickerStepsBy75AndWrapsBehindTheOtherCopy) {
    C("LabTitle2").left = 100;
    C("LabTitle4").left = 100 + C("LabTitle2").width;
    app.Dispatch("TimTitle", Event::Timer);
    // One tick moves a ticker copy 75 to the left, so 100 becomes 25.
    EXPECT_EQ(C("LabTitle2").left, 25);
    C("LabTitle2").left = -C("LabTitle2").width;  // fully off the left edge
    C("LabTitle4").left = 500;
    app.Dispatch("TimTitle", Event::Timer);
    // A copy that is fully off the left edge lands at 500 plus its width. That is the other copy's
    // right end before that copy steps to 425.
    EXPECT_EQ(C("LabTitle2").left, 500 + C("LabTitle4").width);
    EXPECT_EQ(C("LabTitle4").left, 425);
}

TEST_F(TitleFixture, VersionTextInAndOutOfTestMode) {
    app.Menu("version");
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].title, "バージョン情報");
    // Without test mode, the box ends with the host's folder as it stands before this test sets
    // one.
    EXPECT_EQ(host.boxes[0].text,
              "オストレル 1.0\rMade by ミルカ\r2001/10/1\r\rデータの場所：\r/nonexistent-ostrel-folder");
    // Test mode adds a marker to the title line, and the box shows whatever folder the host now
    // reports.
    app.game.testMode = kTrue;
    host.folder = "/home/player/.local/share/ostrel";
    app.Menu("version");
    EXPECT_EQ(host.boxes[1].text,
              "オストレル 1.0テストモード\rMade by ミルカ\r2001/10/1\r\rデータの場所：\r/home/player/.local/share/ostrel");
}

TEST_F(TitleFixture, ExitAnsweredNoChangesNothingYesEnds) {
    // One tick moves the tickers first, so the snapshot compares moved positions rather than only
    // the starting layout.
    app.Dispatch("TimTitle", Event::Timer);
    std::vector<std::pair<std::string, bool>> before;
    for (const auto& c : app.form.controls()) before.emplace_back(c->name + std::to_string(c->left), c->visible);
    // The queued answer is used by the YesNo box that the exit menu opens.
    host.answers.push_back(MsgResult::No);
    app.Menu("exit");
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].title, "オストレル");
    EXPECT_EQ(host.boxes[0].text, "ゲームを閉じますか？");
    EXPECT_EQ(host.boxes[0].buttons, MsgButtons::YesNo);
    std::vector<std::pair<std::string, bool>> after;
    for (const auto& c : app.form.controls()) after.emplace_back(c->name + std::to_string(c->left), c->visible);
    EXPECT_EQ(before, after);
    EXPECT_FALSE(app.ended());
    host.answers.push_back(MsgResult::Yes);
    app.Menu("exit");
    EXPECT_TRUE(app.ended());
    EXPECT_TRUE(host.quit);
    // Once the window has ended, Dispatch runs nothing and returns false.
    EXPECT_FALSE(app.Dispatch("TimTitle", Event::Timer));  // nothing runs after the end
}

TEST_F(TitleFixture, StartLeavesTheTitleAndStopsTheTimer) {
    app.Dispatch("ComTitle1", Event::Click);
    EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageMake"});
    EXPECT_FALSE(C("TimTitle").enabled);
    // The 初めから menu returns to the title and starts the timer again.
    app.Menu("初めから");
    EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageTitle"});
    EXPECT_TRUE(C("TimTitle").enabled);
}

// The title puts the character sheet back into its hero view: a new game
// begun after the sheet of a Rasetsu was shown can still name and accept
// its hero.
TEST_F(TitleFixture, ANewGameAfterARasetsusSheetGetsTheHerosSheet) {
    // The Rasetsu view locks TxtMake and changes the buttons. Starting a new game from the title
    // must undo both, or the new hero could not be named.
    app.ShowOnly("PageRak");  // a Rasetsu's sheet opens from the hunt's page
    app.Get<MakePage>().OpenRasetsuView(Picture::Blank(100, 100, kWhite));
    ASSERT_TRUE(C("TxtMake").locked);
    app.Menu("初めから");
    app.Dispatch("ComTitle1", Event::Click);
    EXPECT_FALSE(C("TxtMake").locked);
    for (const char* b : {"ComMake1", "ComMake2", "ComMake3", "ComMake4"}) EXPECT_TRUE(C(b).visible) << b;
    EXPECT_FALSE(C("ComMake5").visible);
    app.Type("TxtMake", "アルス");
    app.Dispatch("ComMake4", Event::Click);
    EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageMain"});
}

TEST_F(TitleFixture, ContinueWithoutASaveLeavesTheTitleAsItWas) {
    // Without a save, neither the title's continue button nor the load menu leaves the title or
    // shows a box.
    app.Dispatch("ComTitle2", Event::Click);
    app.Menu("データのロード");
    EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageTitle"});
    EXPECT_TRUE(host.boxes.empty());
}

TEST(Dispatcher, ErrorsShowTheBoxAndTheGameGoesOn) {
    ScriptedHost host;
    Form1 app(host);
    app.FormLoad(false);
    int calls = 0;
    // The thrown GameError is caught by Dispatch. Dispatch still returns true because a handler
    // was found, and it shows the critical box with the error's number.
    app.Bind("LabTitle1", Event::DblClick, [&](int) {
        ++calls;
        throw GameError(kErrOverflow);
    });
    EXPECT_TRUE(app.Dispatch("LabTitle1", Event::DblClick));
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].title, "オストレル");
    EXPECT_EQ(host.boxes[0].text, "予想外のエラーです。『エラー6番』\r作成者に連絡して下さい。");
    EXPECT_EQ(host.boxes[0].icon, MsgIcon::Critical);
    // Any other exception is trapped too, and the program is still running.
    app.Bind("LabTitle1", Event::MouseMove, [&](int) { throw std::runtime_error("boom"); });
    app.Dispatch("LabTitle1", Event::MouseMove);
    EXPECT_EQ(host.boxes.size(), 2u);
    EXPECT_FALSE(app.ended());
    EXPECT_TRUE(app.Dispatch("LabTitle1", Event::DblClick));
    EXPECT_EQ(calls, 2);
}

TEST(Dispatcher, ArrayIndexesReachTheHandler) {
    ScriptedHost host;
    Form1 app(host);
    int seen = -2;
    // A handler bound to the bare name also receives clicks on array elements, with the index
    // taken from the brackets. seen starts at -2 so any call changes it.
    app.Bind("ComProbe1", Event::Click, [&](int i) { seen = i; });
    EXPECT_TRUE(app.Dispatch("ComProbe1(4)", Event::Click));
    EXPECT_EQ(seen, 4);
    // Dispatch returns false for an event with no handler and for a name no control has.
    EXPECT_FALSE(app.Dispatch("ComProbe1(4)", Event::DblClick));
    EXPECT_FALSE(app.Dispatch("NoSuchControl", Event::Click));
}

// A page that binds a handler to a control nobody declared, or gives its
// keys to a control that is not one of its buttons.
class StrayPage : public Page {
public:
    StrayPage(Form1& app, const char* control, const char* defaultButton = "", const char* cancelButton = "")
        : Page(app, "PageStray"), control_(control), default_(defaultButton), cancel_(cancelButton) {}
    // Declares the page panel, one button and one label, gives the page its default and cancel
    // keys, and binds a click to whatever name it was given.
    void Declare() override {
        Control& page = AddPage();
        page.defaultButton = default_;
        page.cancelButton = cancel_;
        Add(ControlKind::Button, "ComStray1", 0, 0, 10, 10, "x");
        Add(ControlKind::Label, "LabStray1", 0, 20, 10, 10, "x");
        On(control_, Event::Click, &StrayPage::Nothing);
    }
    void Nothing() {}

private:
    // These point at the string literals passed in by the tests and are read only in Declare.
    const char* control_;
    const char* default_;
    const char* cancel_;
};

// Returns a page-list factory that Form1 uses in place of its default one: the game's own pages
// with a StrayPage added at the end.
auto WithStray(const char* control, const char* defaultButton = "", const char* cancelButton = "") {
    return [=](Form1& app) {
        PageList pages = TheGamePages(app);
        pages.push_back(std::make_unique<StrayPage>(app, control, defaultButton, cancelButton));
        return pages;
    };
}

TEST(Pages, AHandlerForAMissingControlFailsAtStartUp) {
    ScriptedHost host;
    EXPECT_NO_THROW(Form1(host, WithStray("ComStray1")));
    try {
        // The check runs while Form1 is being built, so the constructor throws std::logic_error
        // whose message names the missing control.
        Form1 broken(host, WithStray("ComStray2"));
        ADD_FAILURE() << "the window started with a handler for a missing control";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("ComStray2"), std::string::npos) << e.what();
    }
}

TEST(Pages, KeysGoOnlyToThePagesOwnButtons) {
    ScriptedHost host;
    EXPECT_NO_THROW(Form1(host, WithStray("ComStray1", "ComStray1", "ComStray1")));
    // A missing control, a label, another page's button.
    for (const char* wrong : {"ComStray2", "LabStray1", "ComINN2"}) {
        for (bool cancel : {false, true}) {
            try {
                Form1 broken(host, cancel ? WithStray("ComStray1", "", wrong) : WithStray("ComStray1", wrong, ""));
                ADD_FAILURE() << "the window started with keys given to " << wrong;
            } catch (const std::logic_error& e) {
                EXPECT_NE(std::string(e.what()).find(wrong), std::string::npos) << e.what();
            }
        }
    }
}

TEST(Pages, EveryPageIsDeclaredOnceInOrder) {
    ScriptedHost host;
    Form1 app(host);
    std::vector<std::string> names;
    for (const auto& page : app.pages()) names.push_back(page->name());
    EXPECT_EQ(names, (std::vector<std::string>{"PageTitle", "PageMake", "PageMain", "PageINN", "PageSave",
                                               "PageStrong", "PageShop", "PageMagic", "PageBattle", "PageDeath",
                                               "PageLoad", "PageStory", "PageTalk", "PageRak", "PageName"}));
    // Each page's panel exists, and the list's order is the order on screen.
    std::vector<std::string> panels = app.form.PageNames();
    // PagePics is a panel with no entry in the page list, so it is removed before the orders are
    // compared.
    panels.erase(std::remove(panels.begin(), panels.end(), "PagePics"), panels.end());
    EXPECT_EQ(panels, names);
}

// A screen reader names a control by its caption, else by what its page
// says it shows or is for: a control declared with neither would be read as
// nothing (the pictures, the bars, an empty number field).
TEST(Pages, EveryControlAPlayerCanSeeHasSomethingToBeReadAs) {
    ScriptedHost host;
    Form1 app(host);
    for (const auto& c : app.form.controls()) {
        // Timers and the PagePics panel with its children are left out. Every other control needs
        // a caption, an accessible name or a description.
        if (c->kind == ControlKind::Timer || c->name == "PagePics" || c->parent == "PagePics") continue;
        EXPECT_FALSE(c->caption.empty() && c->accessibleName.empty() && c->description.empty()) << c->name;
    }
}

TEST(MasterFile, TestModeOnlyForTheExactCodeOnTheFirstLineOfAPlainFile) {
    auto dir = std::filesystem::temp_directory_path() / ("ostrel-master-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto master = dir / "master.txt";
    enum class Is { File, Absent, Pipe, Folder };
    // Only a first line exactly equal to the code turns test mode on, whether it ends in "\n",
    // "\r\n" or nothing. A trailing space, another case, a doubled code or a leading blank line
    // each leave it off.
    struct Case { Is is; std::string content; Integer testMode; } cases[] = {
        {Is::File, "PlumOrchid\r\n", kTrue},
        {Is::File, "PlumOrchid", kTrue},
        {Is::File, "PlumOrchid\nanything after the first line", kTrue},
        {Is::File, "PlumOrchid \r\n", 0},
        {Is::File, "plumorchid\r\n", 0},
        {Is::File, "PlumOrchidPlumOrchid", 0},
        {Is::File, "\r\nPlumOrchid\r\n", 0},
        {Is::File, "", 0},  // empty: no test mode, and the game starts normally
        {Is::Absent, "", 0},
        // A named pipe with no writer would block a reader for ever; a
        // folder cannot be read. Both mean no test mode, at once.
        {Is::Pipe, "", 0},
        {Is::Folder, "", 0},
    };
    for (const auto& c : cases) {
        // remove_all also clears the folder or pipe left by the case before.
        std::filesystem::remove_all(master);
        switch (c.is) {
            case Is::File: std::ofstream(master, std::ios::binary) << c.content; break;
            case Is::Pipe: ASSERT_EQ(::mkfifo(master.c_str(), 0600), 0); break;
            case Is::Folder: std::filesystem::create_directory(master); break;
            case Is::Absent: break;
        }
        // Timing the start-up shows that a named pipe with no writer does not hold FormLoad; five
        // seconds is the limit allowed.
        const auto started = std::chrono::steady_clock::now();
        ScriptedHost host;
        host.folder = dir.string();
        Form1 app(host);
        app.FormLoad(false);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << c.content;
        EXPECT_EQ(app.game.testMode, c.testMode) << c.content;
        // The test-mode button is shown exactly when test mode is on.
        EXPECT_EQ(app.form["ComTest1"].visible, c.testMode != 0) << c.content;
        EXPECT_FALSE(app.ended());
        EXPECT_TRUE(host.boxes.empty());
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ostrel
