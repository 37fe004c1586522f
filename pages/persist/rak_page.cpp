#include "pages/persist/rak_page.h"

#include <string>

#include "core/records.h"
#include "core/text.h"
#include "pages/form/form1.h"
#include "pages/form/navigation.h"
#include "pages/form/portrait.h"
#include "pages/persist/loading_page.h"
#include "persist/rasetsu.h"
#include "world/stage.h"

namespace ostrel {

namespace {
constexpr Long kDeadColour = RGB(176, 24, 24);

// Everything of the page but "EXIT": shown once a Rasetsu is found.
const char* const kFoundControls[] = {"LabRak1", "LabRak2", "ComRak2", "ComRak5", "TxtRak1", "ImgRak"};
}  // namespace

void RakPage::Declare() {
    Control& page = AddPage();
    page.backColor = kButtonFace;
    page.cancelButton = "ComRak1";  // Escape goes back to the town
    page.accessibleName = "羅刹狩り";
    // Layout in pixels of the 401 x 273 page: the portrait beside the name
    // and its mark, the slot number with "Jump" and "≫" below the name, the
    // three actions and "EXIT" at the foot.
    Control& portrait = Add(ControlKind::Image, "ImgRak", 8, 8, 100, 100);
    portrait.border = true;
    portrait.backColor = kWhite;
    portrait.accessibleName = kRasetsuPortrait;
    Control& name = Add(ControlKind::Label, "LabRak1", 116, 8, 277, 26);
    name.backColor = kWhite;
    name.border = true;
    name.wordWrap = false;
    name.font.size = 11;
    name.description = "羅刹の名前";
    Control& dead = Add(ControlKind::Label, "LabRak2", 116, 40, 277, 22, "死亡");
    dead.foreColor = kDeadColour;
    dead.font = Font{"ＭＳ Ｐ明朝", 12, true, false};

    Control& number = Add(ControlKind::TextBox, "TxtRak1", 116, 86, 56, 22);
    number.backColor = kWhite;
    number.accessibleName = "番号";
    Add(ControlKind::Button, "ComRak5", 176, 85, 64, 24, "Jump");
    Add(ControlKind::Button, "ComRak2", 333, 85, 60, 24, "≫");

    Add(ControlKind::Button, "ComRak6", 8, 240, 127, 26, "ステータスを見る");
    // Fight or rebirth: a slot offers one of the two.
    Add(ControlKind::Button, "ComRak3", 139, 240, 127, 26, "戦う");
    Add(ControlKind::Button, "ComRak4", 139, 240, 127, 26, "転生する");
    Add(ControlKind::Button, "ComRak1", 273, 240, 120, 26, "EXIT");

    On("ComRak1", Event::Click, &RakPage::ComRak1_Click);
    On("ComRak2", Event::Click, &RakPage::ComRak2_Click);
    On("ComRak3", Event::Click, &RakPage::ComRak3_Click);
    On("ComRak4", Event::Click, &RakPage::ComRak4_Click);
    On("ComRak5", Event::Click, &RakPage::ComRak5_Click);
    On("ComRak6", Event::Click, &RakPage::ComRak6_Click);
}

void EnterHunt(Form1& app) { app.Get<RakPage>().EnterHunt(); }

void ShowHunt(Form1& app) { app.Get<RakPage>().AfterEscape(); }

void ShowHuntAfterVictory(Form1& app) { app.Get<RakPage>().AfterVictory(); }

void RakPage::EnterHunt() {
    for (const char* c : kFoundControls) Hide(c);
    Hide("ComRak3");
    Hide("ComRak4");
    Hide("ComRak6");
    app_.game.rasetsuNumber = kLastSlot;
    // The page is up before the search, so that even a search that fails
    // half-way leaves the player on it with "EXIT".
    app_.ShowOnly(name());
    羅刹呼び(app_.game.rasetsuNumber);
}

void RakPage::羅刹呼び(Integer after) {
    Game& g = app_.game;
    // One look at the folder; only the slots whose file is there are opened,
    // and only those whose first bytes promise a character are read whole.
    const std::string folder = app_.host.ProgramFolder();
    const auto present = SlotsPresent(folder);
    Byte kind = 0;
    const std::optional<Integer> found = NextRasetsuSlot(after, [&](Integer n) {
        if (!present.test(static_cast<std::size_t>(n)) || !SlotMayOffer(folder, n)) return false;
        kind = LoadRasetsu(app_, n);
        return kind != 0;
    });
    if (!found) {
        (*this)["TxtRak1"].caption = std::to_string(g.rasetsuNumber);
        return;
    }
    g.rasetsuNumber = *found;
    (*this)["TxtRak1"].caption = std::to_string(*found);
    for (const char* c : kFoundControls) Show(c);
    (*this)["LabRak1"].caption = TrimText(g.rasetsu.name);

    // The loading page is painted before the portrait is drawn; the page
    // comes back also when drawing fails.
    Hide(name());
    Picture portrait;
    try {
        LoadingShown loading(app_);
        app_.host.DoEvents();
        portrait = PortraitPicture(g.rasetsu);
    } catch (...) {
        Show(name());
        throw;
    }
    Show(name());
    (*this)["ImgRak"].picture = std::move(portrait);

    (*this)["ComRak3"].visible = kind == kKindExported;
    (*this)["ComRak4"].visible = kind == kKindRasetsuReturned;
    Show("ComRak6");
}

void RakPage::AfterVictory() {
    SaveRasetsu(app_, app_.game.rasetsuNumber);
    Hide("ComRak3");
    Show("ComRak4");
    Show("ComRak6");
    app_.ShowOnly(name());
}

void RakPage::AfterEscape() { app_.ShowOnly(name()); }

void RakPage::ComRak1_Click() { ShowTown(app_); }

void RakPage::ComRak2_Click() { 羅刹呼び(app_.game.rasetsuNumber); }

void RakPage::ComRak3_Click() { StartRasetsuFight(app_, (*this)["ImgRak"].picture); }

void RakPage::ComRak4_Click() {
    Game& g = app_.game;
    const MsgResult answer = app_.Msg("転生", "転生すると元に戻れません。" + kCRs + "このキャラに転生しますか？",
                                      MsgIcon::None, MsgButtons::YesNo);
    if (answer != MsgResult::Yes) return;
    g.hero = Reborn(g.rasetsu);
    SetHeroPortrait(app_, (*this)["ImgRak"].picture);
    PutAtStart(g.heroProgress);
    ShowTown(app_);
}

void RakPage::ComRak5_Click() {
    // Text that is no number, or no Integer, ends the click silently.
    const std::optional<Integer> after = JumpStart((*this)["TxtRak1"].caption);
    if (!after) return;
    羅刹呼び(*after);
}

void RakPage::ComRak6_Click() { OpenRasetsuView(app_, (*this)["ImgRak"].picture); }

// --- the files ---

void ExportCharacter(Form1& app) {
    const Game& g = app.game;
    if (!WriteExport(app.host.ProgramFolder(), g.hero, g.heroProgress)) {
        app.ShowUnexpectedError(kErrFileAccess);
        return;
    }
    // Where the file is, for the player who sends it on.
    app.Msg("オストレル", "フォルダに『rak.dat』を出力しました。" + kCRs + ExportFilePath(app.host.ProgramFolder()));
}

Byte LoadRasetsu(Form1& app, Integer n) {
    RasetsuSlot slot = ReadRasetsuSlot(app.host.ProgramFolder(), n);
    if (slot.kind == 0) return 0;
    app.game.rasetsu = std::move(slot.file.character);
    app.game.rasetsuProgress = slot.file.progress;
    return slot.kind;
}

void SaveRasetsu(Form1& app, Integer n) {
    const Game& g = app.game;
    if (!WriteDefeatedRasetsu(app.host.ProgramFolder(), n, g.rasetsu, g.rasetsuProgress))
        app.ShowUnexpectedError(kErrFileAccess);
}

}  // namespace ostrel
