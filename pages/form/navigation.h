// The ways into each page, in one place. A page reaches another page only
// through these functions, never through its class or its controls, so the
// pages' folders need not include each other. Each function is defined
// beside the page it opens (the file named on each group).
#pragma once

#include <string>

#include "core/numbers.h"

namespace ostrel {

class Form1;
struct Picture;

// --- the title (pages/title/title_page.cpp) ---

// Every page put back as a new game finds it and the title shown alone, its
// tickers running; no hero is in play. Start-up and the menu's "初めから".
void ShowTitle(Form1& app);
// The title hidden and its tickers stopped: a game begins.
void LeaveTitle(Form1& app);

// --- the character sheet (pages/town/make_page.cpp) ---

// "Start": a new hero rolled on the sheet.
void StartNewHero(Form1& app);
// The town's "ステータスを見る": the hero's sheet, name and portrait open to
// a change, items to renaming.
void OpenStatusView(Form1& app);
// The read-only sheet of the loaded Rasetsu (game.rasetsu) with `portrait`;
// its "戻る" goes back to the Rasetsu page.
void OpenRasetsuView(Form1& app, const Picture& portrait);

// --- the town (pages/town/main_page.cpp) ---

// The way back to the town from any page: shown alone, redrawn for the
// hero's position. It shows even when the redraw fails, so the player always
// has its buttons.
void ShowTown(Form1& app);
// The town shown beneath the pages in front (the loading page) and redrawn:
// a saved game is entered.
void ShowTownBeneath(Form1& app);
// The town redrawn for the hero's position (ステージ画面を設定せよ), shown or
// not.
void RedrawTown(Form1& app);
// The hero's portrait as the town shows it.
const Picture& HeroPortrait(Form1& app);
void SetHeroPortrait(Form1& app, const Picture& portrait);
// The picture file of the town's opponent `which` (0 the wandering monster,
// 1 the cell's monster, 2 its boss), "" for none.
const std::string& TownOpponentPictureFile(Form1& app, int which);

// --- the town's services (pages/town/, pages/world/, pages/battle/,
// pages/persist/) ---

void OpenInn(Form1& app);
void OpenTraining(Form1& app);
void OpenShop(Form1& app);
void OpenSaveOffice(Form1& app);
void OpenMagicPage(Form1& app);
// The name shop for one target (kRenameRightHand .. kRenameSpell, `slot`
// 1..10 for a spell) at `price` ＄, shown alone. An unknown target or slot
// fails before the shop is shown.
void OpenNameShop(Form1& app, Integer target, Integer slot, Long price);

// --- a fight (pages/battle/battle_page.cpp, death_page.cpp) ---

void StartFreeFight(Form1& app);
void StartBossFight(Form1& app);
// The fight against the Rasetsu of the Rasetsu page, showing `portrait`.
void StartRasetsuFight(Form1& app, const Picture& portrait);
// The memorial of the fallen hero of this name.
void ShowMemorial(Form1& app, const std::string& heroName);

// --- the Rasetsu hunt (pages/persist/rak_page.cpp) ---

// The town's "羅刹狩り": the page with the first usable slot.
void EnterHunt(Form1& app);
// Back to the Rasetsu page as it was: after an escape, from its sheet.
void ShowHunt(Form1& app);
// Back after a victory: the defeated Rasetsu is written back to its slot
// and offers rebirth.
void ShowHuntAfterVictory(Form1& app);

// --- the story (pages/story/) ---

// Starts the scene at `step` and shows the story page alone.
void StartStory(Form1& app, Long step);
// The story page again, after the talk page.
void ShowStory(Form1& app);
// The talk page over the story with the hero's present line.
void AskTalkLine(Form1& app);

// --- the saved game (pages/persist/save_page.cpp) ---

// "Continue" and "データのロード": loads the saved game and enters the town;
// does nothing when there is nothing to load.
void ResumeFromSave(Form1& app);

}  // namespace ostrel
