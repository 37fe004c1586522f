// The character sheet (PageMake): rolling a new hero, the status view from
// the town, and the read-only view of a stored Rasetsu.
#pragma once

#include <string>
#include <string_view>

#include "core/records.h"
#include "pages/form/page.h"

namespace ostrel {

class MakePage : public Page {
public:
    explicit MakePage(Form1& app) : Page(app, "PageMake") {}
    void Declare() override;
    void ResetForTitle() override;

    void NewRoll();
    void ShowCharacterSheet(const CharacterRecord& c);
    void CapturePortrait(CharacterRecord& c);
    void ステータス画面羅刹仕様();
    void ステータス画面主人公仕様();
    void OfferChange();
    // The start of a new game from the title page.
    void StartNewGame();
    // The status view of the current hero, opened from the town.
    void OpenStatusView();
    // The read-only sheet of the loaded Rasetsu (game.rasetsu), opened from
    // the Rasetsu page; its "戻る" (ComMake5) goes back there.
    void OpenRasetsuView(const Picture& portrait);

    void ComMake1_Click();
    void ComMake2_Click();
    void ComMake3_Click();
    void ComMake4_Click();
    void ComMake5_Click();
    void TxtMake_Change();
    void LabMake5_DblClick(int index);


    // Form-level variables of the sheet, set by the pages that open it.
    Integer portraitIndex = 0;     // the stock portrait in PicMake
    bool filePortraitShown = false;  // PicMake shows original.bmp
    Byte sheetMode = 0;            // 0 new game, 1 status view, 2 a Rasetsu

private:
    void ShowStockPortrait();
    // The name in TxtMake, or empty after telling the player to enter one.
    bool NameEntered();
    void AcceptNameAndPortrait();
};

}  // namespace ostrel
