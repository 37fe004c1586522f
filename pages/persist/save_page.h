// The save office (PageSave) and the saved game: saving at the office for a
// fee, loading from the title ("Continue") and the menu ("データのロード").
#pragma once

#include <string>

#include "core/numbers.h"
#include "core/records.h"
#include "pages/form/page.h"

namespace ostrel {

class SavePage : public Page {
public:
    explicit SavePage(Form1& app) : Page(app, "PageSave") {}
    void Declare() override;

    // Opens the office from the town: the hero's status and the price.
    void Open();

    // "セーブ": takes the fee and saves; "戻る" after a save: back to town.
    void ComSave1_Click();
    // "EXIT": back to the town without saving.
    void ComSave2_Click();

private:
    void SetSentence(const char* a, const char* b, const std::string& c, const char* d);
};

// Writes save.dat from `hero` and `progress`, then the report. When save.dat
// cannot be written it shows the unexpected-error box and returns false:
// the old save is as it was and the report is not touched. A report that
// cannot be written shows the same box but the save stands (true).
bool SaveGame(Form1& app, const CharacterRecord& hero, const Progress& progress);

// 1 when the hero and the position were replaced from save.dat, else 0. A
// missing file, another program's file, or (outside test mode) a character
// file of another kind load nothing, silently. A file of this game that ends
// early is unreadable data: the game says so and ends.
Byte LoadGame(Form1& app);

}  // namespace ostrel
