// The character sheet (PageMake): rolling a new hero, the status view from
// the town, and the read-only view of a stored Rasetsu.
#pragma once

#include <string>

#include "core/records.h"

namespace ostrel {

class Form;
class Form1;

class MakePage {
public:
    explicit MakePage(Form1& app) : app_(app) {}

    void Build(Form& form);
    void Register();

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

    void ComMake1_Click();
    void ComMake2_Click();
    void ComMake3_Click();
    void ComMake4_Click();
    void ComMake5_Click();
    void TxtMake_Change();
    void LabMake5_DblClick(int index);

    static constexpr int kMaxNameChars = 20;

private:
    void ShowStockPortrait();
    // The name in TxtMake, or empty after telling the player to enter one.
    bool NameEntered();
    void AcceptNameAndPortrait();

    Form1& app_;
};

}  // namespace ostrel
