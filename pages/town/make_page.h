// The character sheet (PageMake): rolling a new hero, the status view from
// the town, and the read-only view of a stored Rasetsu.
#pragma once

#include <string>
#include <string_view>

#include "core/records.h"
#include "pages/form/page.h"

namespace ostrel {

// What a screen reader says for the hero's portrait, and for a Rasetsu's.
inline constexpr const char* kHeroPortrait = "主人公の肖像";
inline constexpr const char* kRasetsuPortrait = "羅刹の肖像";

// The longest name, in characters, of the hero, an item or a spell.
inline constexpr int kMaxNameChars = 20;

// The change event of a text box whose text the game saves: refuses the
// characters the saved files' code page cannot hold and control characters
// such as a line break ("「X」は<what>に使えない文字です。", a control
// character named "改行", "タブ" or "制御文字") and cuts the text to
// `maxChars` ("<maxChars>文字までです。"), each with its message, and leaves
// the caret at the end of what is kept.
void KeepTextStorable(Form1& app, std::string_view textBox, int maxChars, std::string_view what);
// A name box: at most kMaxNameChars characters.
void KeepNameStorable(Form1& app, std::string_view textBox);

class MakePage : public Page {
public:
    explicit MakePage(Form1& app) : Page(app, "PageMake") {}
    void Declare() override;

    void NewRoll();
    void ShowCharacterSheet(const CharacterRecord& c);
    void CapturePortrait(CharacterRecord& c);
    void DrawPortrait(const CharacterRecord& c);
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
