// The character sheet (PageMake): rolling a new hero, the status view from
// the town, and the read-only view of a stored Rasetsu.
#pragma once

#include <string>
#include <string_view>

#include "core/records.h"
#include "pages/form/page.h"

namespace ostrel {

// The three uses of the sheet, set by whoever opens it.
enum class SheetMode : Byte {
    NewHero = 0,     // "Start": ComMake1 "作り直す", ComMake4 "ＯＫ"
    StatusView = 1,  // from the town: ComMake1 "変更する", ComMake4 "戻る" or "キャンセル"
    Rasetsu = 2,     // a stored Rasetsu, read-only: ComMake5 "戻る"
};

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
    Integer portraitIndex = 0;       // the stock portrait in PicMake
    bool filePortraitShown = false;  // PicMake shows original.bmp
    SheetMode sheetMode = SheetMode::NewHero;

private:
    void ShowStockPortrait();
    // The name in TxtMake, or empty after telling the player to enter one.
    bool NameEntered();
    void AcceptNameAndPortrait();

    ControlId PicMake, ComMake1, ComMake2, ComMake3, ComMake4, ComMake5, TxtMake;
    ControlId LabMake4, LabMake6, LabMake9, LabMake10;
    ControlArray LabMake3;                      // the six statistics
    ControlArray LabMake5, LabMake7, LabMake8;  // right hand, left hand, body
};

}  // namespace ostrel
