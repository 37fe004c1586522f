// The Rasetsu page (PageRak): the hunt through the received characters in
// the dat folder, the fight against one, its status sheet and rebirth as a
// defeated one; and the files behind it: the hero exported as rak.dat, a
// slot read, a defeated Rasetsu written back. The file rules are in
// rules/persist/rasetsu.h.
#pragma once

#include "core/numbers.h"
#include "pages/form/page.h"

namespace ostrel {

class RakPage : public Page {
public:
    explicit RakPage(Form1& app) : Page(app, "PageRak") {}
    void Declare() override;

    // The town's "羅刹狩り": the page with the lowest usable slot, or with
    // only "EXIT" when there is none.
    void EnterHunt();
    // Finds the next usable slot after `after` on the ring 1..999 (or slot 0
    // first, from a start below 0) and shows it; when there is none the page
    // stays as it was and the number box shows the slot the page shows.
    void 羅刹呼び(Integer after);
    // Back from a fight: after a victory the defeated Rasetsu is written back
    // to its slot and can be taken over; after an escape the page as it was.
    void AfterVictory();
    void AfterEscape();

    // "EXIT": back to the town.
    void ComRak1_Click();
    // "≫": the next Rasetsu.
    void ComRak2_Click();
    // "戦う": fight the Rasetsu shown.
    void ComRak3_Click();
    // "転生する": become the defeated Rasetsu, after a question.
    void ComRak4_Click();
    // "Jump": search from the number typed in TxtRak1.
    void ComRak5_Click();
    // "ステータスを見る": its read-only character sheet.
    void ComRak6_Click();
};

// Writes the hero as rak.dat into the program folder and tells the player;
// a file that cannot be written shows the unexpected-error box instead.
void ExportCharacter(Form1& app);

// Loads slot n into game.rasetsu and game.rasetsuProgress and returns its
// kind, 1 or 2. Returns 0 and changes nothing when the slot holds nothing
// to offer: no file, another program's file, a saved game, a file cut
// short or unreadable, or numbers the game cannot fight with.
Byte LoadRasetsu(Form1& app, Integer n);

// Writes game.rasetsu and game.rasetsuProgress into slot n with kind 2, in
// one step. A slot that cannot be written (no dat folder) shows the
// unexpected-error box and keeps its old file.
void SaveRasetsu(Form1& app, Integer n);

}  // namespace ostrel
