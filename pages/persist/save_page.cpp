#include "pages/persist/save_page.h"

#include "core/file_writer.h"
#include "pages/form/form1.h"
#include "pages/form/navigation.h"
#include "pages/form/portrait.h"
#include "pages/persist/loading_page.h"
#include "persist/program_folder.h"
#include "persist/report.h"
#include "persist/save_file.h"
#include "town/prices.h"
#include "town/status.h"

namespace ostrel {

void SavePage::Declare() {
    Control& page = AddPage();
    page.backColor = kButtonFace;
    page.cancelButton = "ComSave2";  // Escape leaves; after a save, "戻る" does
    page.accessibleName = "セーブ屋";
    // A blank page for the memory the office keeps; it turns black once the
    // save is done.
    Control& memory = Add(ControlKind::Shape, "ShapeSave1", 8, 8, 100, 100);
    memory.backColor = kWhite;
    memory.border = true;
    memory.accessibleName = "記憶";
    Control& status = Add(ControlKind::Label, "LabSave1", 116, 8, 277, 64);
    status.backColor = kWhite;
    status.border = true;
    status.wordWrap = false;
    status.description = "主人公";
    // The four words of one sentence, stepping down to the right.
    const int steps[4][3] = {{128, 118, 150}, {168, 146, 130}, {208, 174, 150}, {248, 202, 140}};
    for (int i = 0; i < 4; ++i) {
        const std::string name = "LabSave" + std::to_string(i + 2);
        Control& word = Add(ControlKind::Label, name, steps[i][0], steps[i][1], steps[i][2], 24);
        word.font = Font{"ＭＳ Ｐ明朝", 12, false, false};
        word.wordWrap = false;
        word.description = "セーブ屋の言葉";
    }
    Add(ControlKind::Button, "ComSave1", 8, 240, 120, 26, "セーブ");
    Add(ControlKind::Button, "ComSave2", 273, 240, 120, 26, "EXIT");
    On("ComSave1", Event::Click, &SavePage::ComSave1_Click);
    On("ComSave2", Event::Click, &SavePage::ComSave2_Click);
}

void SavePage::SetSentence(const char* a, const char* b, const std::string& c, const char* d) {
    (*this)["LabSave2"].caption = a;
    (*this)["LabSave3"].caption = b;
    (*this)["LabSave4"].caption = c;
    (*this)["LabSave5"].caption = d;
}

void OpenSaveOffice(Form1& app) { app.Get<SavePage>().Open(); }

void SavePage::Open() {
    const Game& g = app_.game;
    (*this)["LabSave1"].caption = StatusBlockText(g.hero);
    SetSentence("セーブ", "１回につき", std::to_string(SaveFee(g.heroProgress)) + "＄", "です･･･");
    (*this)["ShapeSave1"].backColor = kWhite;
    (*this)["ComSave1"].caption = "セーブ";
    Show("ComSave2");
    (*this)[name()].cancelButton = "ComSave2";
    app_.ShowOnly(name());
}

void SavePage::ComSave1_Click() {
    Game& g = app_.game;
    if ((*this)["ComSave1"].caption == "戻る") {
        ShowTown(app_);
        return;
    }
    const Long fee = SaveFee(g.heroProgress);
    if (g.hero.money < fee) {
        SetSentence("お金が", "足りま", "せ", "ん");
        return;
    }
    // The file must hold the money that is left after paying, but the fee is
    // taken only once the file is in place: a save that fails costs nothing.
    CharacterRecord paid = g.hero;
    paid.money = Sub(paid.money, fee);
    if (!SaveGame(app_, paid, g.heroProgress)) return;
    g.hero.money = paid.money;
    (*this)["ShapeSave1"].backColor = kBlack;
    (*this)["LabSave1"].caption = StatusBlockText(g.hero);
    SetSentence("セーブしました。", "あなたの", "記憶", "を");
    (*this)["ComSave1"].caption = "戻る";
    Hide("ComSave2");
    (*this)[name()].cancelButton = "ComSave1";
}

void SavePage::ComSave2_Click() { ShowTown(app_); }

bool SaveGame(Form1& app, const CharacterRecord& hero, const Progress& progress) {
    const std::string folder = app.host.ProgramFolder();
    const SaveFile file{kKindSavedGame, hero, progress};
    if (!WriteSaveFile(ProgramFilePath(folder, kSaveFileName), file)) {
        app.ShowUnexpectedError(kErrFileAccess);
        return false;
    }
    // The report follows the save; the save stands even if the report fails.
    if (!WriteReport(folder, hero, progress)) app.ShowUnexpectedError(kErrFileAccess);
    return true;
}

Byte LoadGame(Form1& app) {
    Game& g = app.game;
    const SaveFileRead read =
        ReadSaveFile(ProgramFilePath(app.host.ProgramFolder(), kSaveFileName), SavedGameKinds(g.testMode != 0));
    switch (read.status) {
        case SaveRead::Loaded:
            g.hero = read.file.character;
            g.heroProgress = read.file.progress;
            return 1;
        case SaveRead::Unreadable:
            app.Msg("オストレル", "データを読めません。ゲームを終了します。", MsgIcon::Exclamation, MsgButtons::Ok);
            app.End();
        case SaveRead::Inaccessible:
            app.ShowUnexpectedError(kErrFileAccess);
            return 0;
        case SaveRead::Missing:
        case SaveRead::Foreign:
        case SaveRead::KindRefused:
            break;
    }
    return 0;
}

void ResumeFromSave(Form1& app) {
    if (LoadGame(app) == 0) return;
    // Every page is put back as it is for a new game.
    ShowTitle(app);
    LeaveTitle(app);
    LoadingShown loading(app);
    app.host.DoEvents();  // the loading text is painted before the long work
    // The town lies under the loading page while it is prepared.
    ShowTownBeneath(app);
    SetHeroPortrait(app, PortraitPicture(app.game.hero));
}

}  // namespace ostrel
