/*
 * Drives the title page: its controls and menu, the two scrolling tickers, the shaking title and
 * the way back to a clean title screen. ShowTitle hides and resizes every page, shows the title,
 * lines each ticker's second copy up behind the first, starts the timer and has each page reset
 * itself. Each timer tick moves every ticker copy by 75 twips and, while shakeCount is above zero,
 * offsets the title by a shrinking amount. A click on the title starts a new shake, and Leave
 * hides the page and stops the timer.
 */
#include "pages/title/title_page.h"

#include "core/random.h"
#include "core/text.h"
#include "pages/form/form1.h"
#include "pages/form/navigation.h"

namespace ostrel {

namespace {
// Caption of both horizontal ticker copies, LabTitle2 and LabTitle4.
const char* const kTicker =
    "any good factor like ''the reason that made him evil'' or ''he is evil but has one side should be "
    "welcomed''，";
const char* const kVerticalTicker =
    "ｈｅ ｉｓ ｒｅａｌ ａｂｓｏｌｕｔｅ ｅｖｉｌ，ａｎｄ ｈｅ ｄｏｅｓｎ’ｔ ｈａｖｅ";

// Sizes measured for the fonts the front-end draws them in, with room to
// spare so that neither copy is ever cut.
constexpr int kTickerWidth = 9600;
constexpr int kTickerHeight = 240;
constexpr int kVerticalWidth = 270;
constexpr int kVerticalCharHeight = 186;  // one character of 9 point type, in twips
}  // namespace

void TitlePage::Declare() {
    Form& f = form();
    const std::string page = name();
    Control& titlePage = AddPage();
    titlePage.backColor = kWhite;
    titlePage.accessibleName = "タイトル";
    f.menu = {
        {"mnuStart", "初めから", "file"},
        {"mnuLoad", "データのロード", "file"},
        {"mnuExit", "exit", ""},
        {"mnuVersion", "version", ""},
    };

    Font mincho{"ＭＳ Ｐ明朝", 9, false, false};

    // Both horizontal copies start just past the page's right edge; ShowTitle later places
    // LabTitle4 right behind LabTitle2.
    for (const char* name : {"LabTitle2", "LabTitle4"}) {
        Control& c = f.Add(ControlKind::Label, name, -1, page);
        c.caption = kTicker;
        c.font = mincho;
        c.wordWrap = false;
        c.foreColor = RGB(96, 96, 96);
        c.left = kPageWidth;
        c.top = 3720;
        c.width = kTickerWidth;
        c.height = kTickerHeight;
    }
    // The vertical copies start just below the page's foot and scroll upward in the same way.
    for (const char* name : {"LabTitle3", "LabTitle5"}) {
        Control& c = f.Add(ControlKind::Label, name, -1, page);
        c.caption = kVerticalTicker;
        c.font = mincho;
        c.font.vertical = true;
        c.foreColor = RGB(96, 96, 96);
        c.left = 240;
        c.top = kPageHeight;
        c.width = kVerticalWidth;
        // The height grows with the caption: a caption of 40 characters would get 40 × 186 = 7440
        // twips.
        c.height = static_cast<int>(CharCount(kVerticalTicker)) * kVerticalCharHeight;
    }

    Control& t = f.Add(ControlKind::Label, "LabTitle1", -1, page);
    t.caption = "ostrel．";
    t.font = Font{"ＭＳ Ｐ明朝", 18, false, false};
    t.wordWrap = false;
    t.left = kTitleLeft;
    t.top = kTitleTop;
    t.width = 1335;
    t.height = 510;

    Control& start = f.Add(ControlKind::Button, "ComTitle1", -1, page);
    start.caption = "Start";
    start.left = 2400;
    start.top = 1800;
    start.width = 1215;
    start.height = 375;
    Control& cont = f.Add(ControlKind::Button, "ComTitle2", -1, page);
    cont.caption = "Continue";
    cont.left = 2400;
    cont.top = 2280;
    cont.width = 1215;
    cont.height = 375;

    // Off until ShowTitle starts it, so the tickers stand still while the page is not on show.
    Control& timer = f.Add(ControlKind::Timer, "TimTitle", -1, page);
    timer.interval = 50;
    timer.enabled = false;
    timer.visible = false;

    On("ComTitle1", Event::Click, &TitlePage::ComTitle1_Click);
    On("ComTitle2", Event::Click, &TitlePage::ComTitle2_Click);
    On("LabTitle1", Event::Click, &TitlePage::LabTitle1_Click);
    On("TimTitle", Event::Timer, &TitlePage::TimTitle_Timer);
    On("mnuStart", Event::Click, &TitlePage::mnuStart_Click);
    On("mnuLoad", Event::Click, &TitlePage::mnuLoad_Click);
    On("mnuExit", Event::Click, &TitlePage::mnuExit_Click);
    On("mnuVersion", Event::Click, &TitlePage::mnuVersion_Click);
}

void TitlePage::PreparePage(std::string_view page) {
    Control& p = app_.form[page];
    p.visible = false;
    p.left = 0;
    p.top = 0;
    p.width = kPageWidth;
    p.height = kPageHeight;
}

void TitlePage::ResetToTitle() {
    // Stops any shake still running, since ShowTitle moves the title back but does not touch the
    // count.
    shakeCount = 0;
    ShowTitle();
}

void TitlePage::ShowTitle() {
    Form& f = app_.form;
    PreparePage("PageTitle");
    app_.Show("PageTitle");
    f["LabTitle1"].left = kTitleLeft;
    f["LabTitle1"].top = kTitleTop;
    f["LabTitle2"].left = f["PageTitle"].width;
    // Qualified because, inside this method, the unqualified name would find the page's own Add
    // member.
    f["LabTitle4"].left = ostrel::Add(f["LabTitle2"].left, f["LabTitle2"].width);
    f["LabTitle3"].top = f["PageTitle"].height;
    f["LabTitle5"].top = ostrel::Add(f["LabTitle3"].top, f["LabTitle3"].height);
    f["TimTitle"].enabled = true;
    // The title page was prepared above and then shown, so it is skipped here to keep it visible.
    for (const auto& page : app_.pages())
        if (page->name() != name()) PreparePage(page->name());
    app_.heroInPlay = false;
    // Runs for every page, the title included, after heroInPlay is cleared.
    for (const auto& page : app_.pages()) page->ResetForTitle();
}

void TitlePage::Leave() {
    app_.Hide("PageTitle");
    app_.form["TimTitle"].enabled = false;
}

void ShowTitle(Form1& app) { app.Get<TitlePage>().ResetToTitle(); }

void LeaveTitle(Form1& app) { app.Get<TitlePage>().Leave(); }

void TitlePage::TimTitle_Timer() {
    Form& f = app_.form;
    // Two copies of each ticker follow each other endlessly.
    auto scroll = [](Control& a, Control& b, int Control::*pos, int Control::*size) {
        // A copy moves while any part of it lies past the origin; once fully past, it jumps to the
        // far end of its twin. With width 9600 at left -9550, the sum 50 lets it move to -9625;
        // next tick the sum is -25, so it goes to the twin's left plus width.
        if (a.*pos + a.*size > 0) a.*pos -= 75;
        else a.*pos = b.*pos + b.*size;
    };
    scroll(f["LabTitle2"], f["LabTitle4"], &Control::left, &Control::width);
    scroll(f["LabTitle4"], f["LabTitle2"], &Control::left, &Control::width);
    scroll(f["LabTitle3"], f["LabTitle5"], &Control::top, &Control::height);
    scroll(f["LabTitle5"], f["LabTitle3"], &Control::top, &Control::height);

    // The offset shrinks by 15 each tick and flips side: n = 3 gives -30, n = 2 gives 15, and n =
    // 1 gives 0, so the last tick puts the title back in place.
    if (shakeCount >= 1) {
        Integer n = shakeCount;
        shakeCount = static_cast<Integer>(n - 1);
        int offset = (n - 1) * 15;
        if (n % 2 == 1) offset = -offset;
        if (shakeHorizontal == 1) f["LabTitle1"].left = kTitleLeft + offset;
        else f["LabTitle1"].top = kTitleTop + offset;
    }
}

void TitlePage::LabTitle1_Click() {
    // With Rnd() in [0, 1), the shake lasts 5 to 24 ticks and the direction is 0 or 1, where 1
    // shakes sideways.
    shakeCount = static_cast<Integer>(Int(20 * Rnd() + 5));
    shakeHorizontal = static_cast<Byte>(Int(2 * Rnd()));
    // Recentred first, so a shake started during another begins from the rest position.
    app_.form["LabTitle1"].left = kTitleLeft;
    app_.form["LabTitle1"].top = kTitleTop;
}

void TitlePage::ComTitle1_Click() {
    StartNewHero(app_);
    Leave();
}

void TitlePage::ComTitle2_Click() { ResumeFromSave(app_); }

void TitlePage::mnuStart_Click() { ResetToTitle(); }

void TitlePage::mnuLoad_Click() { ResumeFromSave(app_); }

void TitlePage::mnuExit_Click() {
    if (app_.Msg("オストレル", "ゲームを閉じますか？", MsgIcon::None, MsgButtons::YesNo) == MsgResult::Yes) app_.End();
}

std::string TitlePage::VersionText() const {
    std::string text = "オストレル 1.0";
    if (app_.game.testMode) text += "テストモード";
    text += kCRs + "Made by ミルカ" + kCRs + "2001/10/1";
    // Where the saves, rak.dat and dat/ are, so a player can find them.
    text += kCRs + kCRs + "データの場所：" + kCRs + app_.host.ProgramFolder();
    return text;
}

void TitlePage::mnuVersion_Click() { app_.Msg("バージョン情報", VersionText(), MsgIcon::None, MsgButtons::Ok); }

}  // namespace ostrel
