/*
 * Builds and refreshes the town page, from which every shop, fight and exit is reached.
 * ステージ画面を設定せよ reads the stage screen for heroProgress and sets from it the back colour, the place
 * and status texts, the exit captions and which buttons show, then loads the three opponent
 * pictures. It also keeps the two exits in eastExit_ and northExit_, which Travel later acts on,
 * and the opponents' picture names in opponentPictureFiles, which TownOpponentPictureFile hands
 * out. The hero's portrait lives in element 0 of ImgS.
 */
#include "pages/town/main_page.h"

#include <exception>

#include "battle/duel.h"
#include "core/random.h"
#include "core/records.h"
#include "pages/form/form1.h"
#include "pages/form/navigation.h"
#include "pages/form/portrait.h"
#include "story/script.h"
#include "town/services.h"
#include "town/status.h"
#include "world/opponents.h"
#include "world/stage.h"

namespace ostrel {

void MainPage::Declare() {
    AddPage().accessibleName = "街";
    // The page darkens stage by stage; the place and status texts sit on
    // white cards so they stay readable on any grey.
    Control& place = Add(LabMain1, ControlKind::Label, "LabMain1", 6, 6, 389, 30);
    place.backColor = kWhite;
    place.border = true;
    place.description = "場所";
    // Element 0 of the ImgS array holds the hero's portrait; the opponent images use elements 4 to
    // 6.
    Control& portrait = Add(ImgS, 0, ControlKind::Image, "ImgS", 6, 42, kPortraitSide, kPortraitSide);
    portrait.border = true;
    portrait.backColor = kWhite;
    portrait.accessibleName = kHeroPortrait;
    // Wide enough for a name of twenty full-width characters.
    Control& status = Add(LabMain2, ControlKind::Label, "LabMain2", 112, 42, 283, 64);
    status.backColor = kWhite;
    status.border = true;
    status.wordWrap = false;
    status.description = "主人公";
    // The wandering monster, the cell's monster and its boss.
    const char* const kinds[] = {"うろつく敵", "この場所の敵", "ボス"};
    // Each image steps 52 pixels right of the last: lefts of 112, 164 and 216.
    for (int i = 4; i <= 6; ++i) {
        Control& img = Add(ImgS, i, ControlKind::Image, "ImgS", 112 + (i - 4) * 52, 110, 48, 48);
        img.stretch = true;
        img.border = true;
        img.backColor = kWhite;
        img.description = kinds[i - 4];
    }
    // Hidden here; Started shows it only in test mode.
    Add(ComTest1, ControlKind::Button, "ComTest1", 270, 122, 125, 25, "ComTest1").visible = false;
    On(ComTest1, Event::Click, &MainPage::ComTest1_Click);

    // Three columns: services, shops and magic, fights and travel.
    auto button = [this](ControlId& handle, const char* name, int column, int row, const char* caption) {
        // Columns are 131 pixels apart and rows 27, so column 2, row 3 lands at 268, 245.
        Add(handle, ControlKind::Button, name, 6 + column * 131, 164 + row * 27, 127, 25, caption);
    };
    button(ComMain01, "ComMain01", 0, 0, "ステータスを見る");
    button(ComMain02, "ComMain02", 0, 1, "宿屋");
    button(ComMain03, "ComMain03", 0, 2, "セーブ屋");
    button(ComMain04, "ComMain04", 0, 3, "強さ屋");
    button(ComMain05, "ComMain05", 1, 0, "物屋");
    button(ComMain06, "ComMain06", 2, 0, "フリーファイト");
    button(ComMain07, "ComMain07", 2, 1, "ＢＯＳＳ");
    // Placeholder captions; each redraw replaces them with the captions of the present exits.
    button(ComMain08, "ComMain08", 2, 2, ExitCaption(Exit::Move, true).c_str());
    button(ComMain09, "ComMain09", 2, 3, ExitCaption(Exit::Move, false).c_str());
    button(ComMain10, "ComMain10", 1, 1, "魔法");
    button(ComMain11, "ComMain11", 1, 2, "洗礼屋");
    button(ComMain12, "ComMain12", 1, 3, "羅刹狩り");
    On(ComMain01, Event::Click, &MainPage::ComMain01_Click);
    On(ComMain02, Event::Click, &MainPage::ComMain02_Click);
    On(ComMain04, Event::Click, &MainPage::ComMain04_Click);
    On(ComMain05, Event::Click, &MainPage::ComMain05_Click);
    On(ComMain03, Event::Click, &MainPage::ComMain03_Click);
    On(ComMain06, Event::Click, &MainPage::ComMain06_Click);
    On(ComMain07, Event::Click, &MainPage::ComMain07_Click);
    On(ComMain08, Event::Click, &MainPage::ComMain08_Click);
    On(ComMain09, Event::Click, &MainPage::ComMain09_Click);
    On(ComMain11, Event::Click, &MainPage::ComMain11_Click);
    On(ComMain10, Event::Click, &MainPage::ComMain10_Click);
    On(ComMain12, Event::Click, &MainPage::ComMain12_Click);
}

void MainPage::Started() {
    if (app_.game.testMode) Show(ComTest1);
}

void MainPage::ShowTown() {
    app_.ShowOnly(name());
    app_.heroInPlay = true;
    (*this)[LabMain2].caption = StatusBlockText(app_.game.hero);
    ステージ画面を設定せよ();
}

void ShowTown(Form1& app) { app.Get<MainPage>().ShowTown(); }

// Uses Show rather than ShowOnly, so a page already shown over the town, such as the loading page,
// stays up while the town is drawn.
void ShowTownBeneath(Form1& app) {
    MainPage& town = app.Get<MainPage>();
    app.Show(town.name());
    app.heroInPlay = true;
    town.ステージ画面を設定せよ();
}

void RedrawTown(Form1& app) { app.Get<MainPage>().ステージ画面を設定せよ(); }

const Picture& MainPage::HeroPortrait() { return (*this)[ImgS(0)].picture; }

void MainPage::SetHeroPortrait(const Picture& portrait) { (*this)[ImgS(0)].picture = portrait; }

const Picture& HeroPortrait(Form1& app) { return app.Get<MainPage>().HeroPortrait(); }

void SetHeroPortrait(Form1& app, const Picture& portrait) { app.Get<MainPage>().SetHeroPortrait(portrait); }

const std::string& TownOpponentPictureFile(Form1& app, int which) {
    // at() checks the index, so a which outside the stored names is rejected, a negative one
    // included after it turns into a huge size_t.
    return app.Get<MainPage>().opponentPictureFiles.at(static_cast<std::size_t>(which));
}

void MainPage::ステージ画面を設定せよ() {
    Game& g = app_.game;
    const StageScreen screen = StageScreenOf(g.heroProgress);
    panel().backColor = RGB(screen.grey, screen.grey, screen.grey);
    (*this)[LabMain1].caption = screen.place;
    (*this)[LabMain2].caption = StatusBlockText(g.hero);
    (*this)[ComMain08].caption = ExitCaption(screen.east, true);
    // Each exit is stored next to its caption so Travel acts on the exit the button shows.
    eastExit_ = screen.east;
    (*this)[ComMain09].caption = ExitCaption(screen.north, false);
    northExit_ = screen.north;
    (*this)[ComMain07].visible = screen.boss;
    (*this)[ComMain08].visible = screen.travel;
    (*this)[ComMain09].visible = screen.travel;
    (*this)[ComMain11].visible = screen.lateGame;
    (*this)[ComMain12].visible = screen.lateGame;

    // Holds the first opponent failure so that all three slots are still tried before it is passed
    // on.
    std::exception_ptr failed;
    for (int i = 0; i < 3; ++i) {
        Control& image = (*this)[ImgS(4 + i)];
        try {
            const Combatant c = MakeOpponent(g, screen.opponents[i]);
            const std::string file = TrimText(c.pictureFile);
            // A picture file that is missing or unreadable leaves the
            // picture empty; the game goes on without it.
            opponentPictureFiles[i] = file;
            auto picture = file.empty() ? std::nullopt : app_.LoadProgramPicture("cg\\" + file, DrawnSize(image));
            image.picture = picture ? std::move(*picture) : Picture{};
            image.accessibleName = TrimText(c.name);
        } catch (...) {
            // A failed slot is emptied, so no picture or file name from an earlier stage stays
            // beside the new ones.
            opponentPictureFiles[i].clear();
            image.picture = Picture{};
            image.accessibleName.clear();
            if (!failed) failed = std::current_exception();
        }
    }
    // Rethrown only after every slot is done, so the caller still sees the first failure.
    if (failed) std::rethrow_exception(failed);
}

void MainPage::ComMain01_Click() { OpenStatusView(app_); }

void MainPage::ComMain02_Click() { OpenInn(app_); }

void MainPage::ComMain04_Click() { OpenTraining(app_); }
void MainPage::ComMain05_Click() { OpenShop(app_); }
void MainPage::ComMain03_Click() { OpenSaveOffice(app_); }

void MainPage::ComMain06_Click() { StartFreeFight(app_); }

void MainPage::ComMain07_Click() { StartBossFight(app_); }

void MainPage::Travel(bool east) {
    Game& g = app_.game;
    switch (east ? eastExit_ : northExit_) {
        // A wall only beeps; the stage and the screen stay as they are.
        case Exit::Wall: app_.host.Beep(); return;
        case Exit::Door: StartStory(app_, kDoorScene); return;
        case Exit::Hole:
            FallIntoHole(g.hero, g.heroProgress);
            // The stage variables are set from the new progress before the screen is redrawn from
            // them.
            ステージ変数を設定せよ(g.heroProgress);
            ステージ画面を設定せよ();
            return;
        case Exit::Window: StartStory(app_, RandomDialogue()); return;
        case Exit::Move:
            MoveHero(g.heroProgress, east);
            ステージ変数を設定せよ(g.heroProgress);
            ステージ画面を設定せよ();
            return;
    }
}

void MainPage::ComMain08_Click() { Travel(true); }

void MainPage::ComMain09_Click() { Travel(false); }

void MainPage::ComMain10_Click() { OpenMagicPage(app_); }

void MainPage::ComMain12_Click() { EnterHunt(app_); }
// The baptist: the scene that makes the hero a Rasetsu.
void MainPage::ComMain11_Click() { StartStory(app_, kBaptismScene); }

void MainPage::ComTest1_Click() {
    CharacterRecord& h = app_.game.hero;
    // The new money comes from TestModeMoney, and the status card is refreshed to show it.
    h.money = TestModeMoney(h.money);
    (*this)[LabMain2].caption = StatusBlockText(h);
}

}  // namespace ostrel
