/*
 * Drives the save office, the continue and load paths, start-up cleanup and the afterword through
 * a scripted host and a temporary program folder, checking pages, captions, money, message boxes
 * and file bytes. SaveOffice points the host's folder at a fresh temp folder, starts a new game
 * and opens the save page from the town with a chosen amount of money at a chosen place. Continue
 * reuses those helpers but skips the new game, so its tests begin at the title. Expected save
 * bytes come from EncodeSaveFile of the same hero and place. Tests that end the game build their
 * own Form1 on a separate ScriptedHost so the fixture's app never quits.
 */
#include "pages/form/navigation.h"
#include "pages/persist/save_page.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>

#include "pages/form/form1.h"
#include "pages/persist/afterword.h"
#include "pages/town/main_page.h"
#include "persist/program_folder.h"
#include "persist/report.h"
#include "persist/save_file.h"
#include "tests/support/file_faults.h"
#include "tests/support/game_fixture.h"
#include "tests/support/sample_hero.h"
#include "tests/support/special_files.h"
#include "tests/support/temp_folder.h"
#include "town/status.h"

namespace ostrel {
namespace {

using testing::KindAt;
using testing::MakeSpecial;
using testing::NameOf;
using testing::ReadAll;
using testing::SameBytes;
using testing::SampleHero;
using testing::ScriptedHost;
using testing::Special;
using testing::TempFolder;
using testing::WriteAll;

using Words = std::vector<std::string>;
// The four caption lines the office shows at place 1,1 before any save; later tests compare
// against this to prove the office was reset.
const Words kPrice1_1 = {"セーブ", "１回につき", "200＄", "です･･･"};
// Shown in place of the price when the fee cannot be paid; the office stays on the save page.
const Words kNoMoney = {"お金が", "足りま", "せ", "ん"};
// Shown after a successful save, together with the black shape and the "戻る" caption on ComSave1.
const Words kSaved = {"セーブしました。", "あなたの", "記憶", "を"};

class SaveOffice : public testing::GameFixture {
protected:
    // The host's folder is set before SetUp runs, so every file the game reads or writes lands in
    // this test's own temp folder.
    SaveOffice() { host.folder = dir.str(); }
    void SetUp() override {
        GameFixture::SetUp();
        NewGame();
    }
    // The office opened from the town with this much money at this place.
    void Open(Long money, Progress p = {1, 1, 0}) {
        game().hero.money = money;
        game().heroProgress = p;
        ShowTown(app);
        // Clicking ComMain03 in the town is how the save page is reached.
        app.Dispatch("ComMain03", Event::Click);
    }
    // Joins the four labels LabSave2 to LabSave5 in order, so one comparison checks the whole
    // sentence.
    Words Sentence() {
        return {C("LabSave2").caption, C("LabSave3").caption, C("LabSave4").caption, C("LabSave5").caption};
    }
    std::string SavePath() { return dir / kSaveFileName; }
    std::string ReportPath() { return dir / kReportFileName; }
    // Builds the bytes a save of this hero at this place should produce, for byte-for-byte
    // comparison with what is on disk.
    std::string Saved(const CharacterRecord& hero, const Progress& p) {
        return EncodeSaveFile(SaveFile{kKindSavedGame, hero, p});
    }

    TempFolder dir;
};

TEST_F(SaveOffice, OpeningShowsTheHeroAndThePrice) {
    // Each place has its own price: 200 at 1,1, 1600 at 2,3 and 20000 at 6,6. Money is 150 in all
    // three, so the price is shown even when it cannot be paid.
    struct Case { Progress p; const char* price; } cases[] = {
        {{1, 1, 0}, "200＄"}, {{2, 3, 1}, "1600＄"}, {{6, 6, 0}, "20000＄"},
    };
    for (const auto& c : cases) {
        Open(150, c.p);
        EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageSave"});
        EXPECT_EQ(C("LabSave1").caption, StatusBlockText(game().hero));
        EXPECT_EQ(Sentence(), (Words{"セーブ", "１回につき", c.price, "です･･･"}));
        EXPECT_EQ(C("ShapeSave1").backColor, kWhite);
        EXPECT_EQ(C("ComSave1").caption, "セーブ");
        EXPECT_TRUE(C("ComSave2").visible);
        // Leaves through ComSave2 so the next case reopens the office from the town.
        app.Dispatch("ComSave2", Event::Click);
    }
}

TEST_F(SaveOffice, TheFeeIsTakenAndTheFileHoldsWhatIsLeft) {
    // Cases sit at and one below each fee. For example 1000 at 1,1 pays 200 and leaves 800, while
    // 19999 at 6,6 is one short of 20000 and keeps all of it. Zero money is also refused.
    struct Case { Long money; Progress p; bool saves; Long left; } cases[] = {
        {200, {1, 1, 0}, true, 0},       {199, {1, 1, 0}, false, 199},  {1000, {1, 1, 0}, true, 800},
        {20000, {6, 6, 1}, true, 0},     {19999, {6, 6, 1}, false, 19999}, {0, {1, 1, 0}, false, 0},
    };
    for (const auto& c : cases) {
        // Files from the previous case are removed so the not-saved branch can check that nothing
        // was created.
        std::filesystem::remove(SavePath());
        std::filesystem::remove(ReportPath());
        Open(c.money, c.p);
        app.Dispatch("ComSave1", Event::Click);
        const std::string what = std::to_string(c.money);
        // Neither a paid save nor a refusal for lack of money raises a message box.
        EXPECT_TRUE(host.boxes.empty()) << what;
        EXPECT_EQ(game().hero.money, c.left) << what;
        EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageSave"}) << what;
        if (c.saves) {
            EXPECT_EQ(Sentence(), kSaved) << what;
            EXPECT_EQ(C("LabSave1").caption, StatusBlockText(game().hero)) << what;
            // The text after the last carriage return in the status block must be the money left
            // after the fee, for example "800＄" when 1000 paid 200.
            EXPECT_EQ(C("LabSave1").caption.substr(C("LabSave1").caption.rfind('\r') + 1),
                      std::to_string(c.left) + "＄")
                << what;
            EXPECT_EQ(C("ShapeSave1").backColor, kBlack) << what;
            EXPECT_EQ(C("ComSave1").caption, "戻る") << what;
            EXPECT_FALSE(C("ComSave2").visible) << what;
            // The file must hold the hero after the fee was taken, not before.
            EXPECT_TRUE(SameBytes(ReadAll(SavePath()), Saved(game().hero, c.p))) << what;
            EXPECT_EQ(ReadAll(ReportPath()), ReportFileBytes(game().hero, c.p)) << what;
            // After a save ComSave1 acts as the way back, so this click returns to the town.
            app.Dispatch("ComSave1", Event::Click);  // "戻る"
        } else {
            EXPECT_EQ(Sentence(), kNoMoney) << what;
            EXPECT_EQ(C("ShapeSave1").backColor, kWhite) << what;
            EXPECT_EQ(C("ComSave1").caption, "セーブ") << what;
            EXPECT_TRUE(C("ComSave2").visible) << what;
            EXPECT_FALSE(std::filesystem::exists(SavePath())) << what;
            EXPECT_FALSE(std::filesystem::exists(ReportPath())) << what;
            app.Dispatch("ComSave2", Event::Click);
        }
        // On both branches the town is shown again with a freshly written status block.
        EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageMain"}) << what;
        EXPECT_EQ(C("LabMain2").caption, StatusBlockText(game().hero)) << what;
    }
}

TEST_F(SaveOffice, TheSavedFileIsFramedAsASavedGame) {
    Open(1000, {2, 1, 1});
    app.Dispatch("ComSave1", Event::Click);
    const std::string bytes = ReadAll(SavePath());
    // The full length of a saved game. Later tests treat a file even one byte shorter as
    // unreadable.
    ASSERT_EQ(bytes.size(), 40919u);
    EXPECT_EQ(bytes.substr(0, 10), "ost_sav_00");
    // Byte 10 follows the ten-character magic and is the kind byte. A saved game carries zero
    // there, and other values are rejected outside test mode.
    EXPECT_EQ(bytes[10], '\0');
    SaveFileRead r = ReadSaveFile(SavePath(), SavedGameKinds(false));
    ASSERT_EQ(r.status, SaveRead::Loaded);
    // ReadSaveFile gives back the money after the fee, so the fee is taken before the hero is
    // encoded.
    EXPECT_EQ(r.file.character.money, 400);  // the fee at 2,1 is 600
    EXPECT_EQ(r.file.progress, (Progress{2, 1, 1}));
}

TEST_F(SaveOffice, BothWaysBackRefreshTheTown) {
    for (const char* button : {"ComSave2", "ComSave1"}) {
        Open(1000);
        // For the ComSave1 case the first click saves, so the click below is the way back rather
        // than a second save.
        if (std::string(button) == "ComSave1") app.Dispatch("ComSave1", Event::Click);  // save, then "戻る"
        // The label is spoiled on purpose, so the check below proves the town rewrites it on
        // return instead of keeping an old value.
        C("LabMain2").caption = "stale";
        app.Dispatch(button, Event::Click);
        EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageMain"}) << button;
        EXPECT_EQ(C("LabMain2").caption, StatusBlockText(game().hero)) << button;
    }
    // Opened again after a save, the office is ready for the next one.
    Open(1000);
    EXPECT_EQ(Sentence(), kPrice1_1);
    EXPECT_EQ(C("ShapeSave1").backColor, kWhite);
    EXPECT_EQ(C("ComSave1").caption, "セーブ");
    EXPECT_TRUE(C("ComSave2").visible);
}

TEST_F(SaveOffice, AFailedSaveCostsNothingAndKeepsTheOldSave) {
    struct Case {
        const char* what;
        bool missingFolder;  // else the disk is full
    } cases[] = {{"missing program folder", true}, {"full disk", false}};
    for (const auto& c : cases) {
        // An older save at a different place. Its bytes must survive a failed attempt untouched.
        const std::string oldSave = Saved(SampleHero(1), Progress{4, 4, 0});
        WriteAll(SavePath(), oldSave);
        WriteAll(ReportPath(), "old report");
        // "gone" is never created, so writing into it fails. In the full-disk case the folder
        // exists and the write fails on size instead.
        host.folder = c.missingFolder ? dir / "gone" : dir.str();
        host.boxes.clear();
        Open(1000);
        {
            // The limit lasts only for this block, so it is lifted before the retry below.
            testing::FileSizeLimit full(c.missingFolder ? RLIM_INFINITY : 1000);
            app.Dispatch("ComSave1", Event::Click);
        }
        ASSERT_EQ(host.boxes.size(), 1u) << c.what;
        // Both failures give the same box, and the game is not ended.
        EXPECT_EQ(host.boxes[0].text, UnexpectedErrorText(75)) << c.what;
        EXPECT_EQ(host.boxes[0].icon, MsgIcon::Critical) << c.what;
        EXPECT_EQ(game().hero.money, 1000) << c.what;
        EXPECT_TRUE(SameBytes(ReadAll(SavePath()), oldSave)) << c.what;
        EXPECT_EQ(ReadAll(ReportPath()), "old report") << c.what;
        // Exactly the two files remain, so a failed write leaves no partial or scratch file beside
        // them.
        EXPECT_EQ(dir.Names(), (std::set<std::string>{kSaveFileName, kReportFileName})) << c.what;
        // The office is as it was, and a second try can succeed.
        EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageSave"}) << c.what;
        EXPECT_EQ(Sentence(), kPrice1_1) << c.what;
        EXPECT_EQ(C("LabSave1").caption, StatusBlockText(game().hero)) << c.what;
        EXPECT_EQ(C("ShapeSave1").backColor, kWhite) << c.what;
        EXPECT_EQ(C("ComSave1").caption, "セーブ") << c.what;
        EXPECT_TRUE(C("ComSave2").visible) << c.what;
        // With the folder restored, the same open office can save at once.
        host.folder = dir.str();
        app.Dispatch("ComSave1", Event::Click);
        // Still the one box from the failed attempt. The retry adds none.
        EXPECT_EQ(host.boxes.size(), 1u) << c.what;
        // The fee is taken once, on the successful try: 1000 − 200 = 800.
        EXPECT_EQ(game().hero.money, 800) << c.what;
        EXPECT_TRUE(SameBytes(ReadAll(SavePath()), Saved(game().hero, Progress{1, 1, 0}))) << c.what;
        app.Dispatch("ComSave1", Event::Click);  // "戻る"
    }
}

// A save.dat that is not a plain file, or a link that leads to something
// else: the save is refused with the error box, before anything is
// written; the fee is kept and nothing is replaced.
TEST_F(SaveOffice, ASaveOntoAnythingButAPlainFileIsRefusedAndCostsNothing) {
    for (Special kind : {Special::Pipe, Special::Socket, Special::Device, Special::Folder})
        for (bool linked : {false, true}) {
            const std::string what = std::string(linked ? "a link to " : "") + NameOf(kind);
            // Empties the folder, including any link and its target, so each kind starts from
            // scratch.
            for (const auto& name : dir.Names()) std::filesystem::remove_all(dir / name);
            if (linked) std::filesystem::create_symlink(dir / "thing", SavePath());
            // Some kinds, such as a device node, may be refused by the system. Those combinations
            // are reported and skipped, not failed.
            if (!MakeSpecial(linked ? dir / "thing" : SavePath(), kind)) {
                std::printf("skipped: %s (not allowed here)\n", what.c_str());
                continue;
            }
            WriteAll(ReportPath(), "old report");
            // Records what the save name and the link target are before the attempt, so the check
            // below proves neither was replaced or removed.
            const std::string before = KindAt(SavePath()) + "/" + KindAt(dir / "thing");
            host.boxes.clear();
            Open(1000);
            app.Dispatch("ComSave1", Event::Click);
            ASSERT_EQ(host.boxes.size(), 1u) << what;
            // Refusal uses the same box as a failed write.
            EXPECT_EQ(host.boxes[0].text, UnexpectedErrorText(75)) << what;
            EXPECT_EQ(game().hero.money, 1000) << what;
            EXPECT_EQ(Sentence(), kPrice1_1) << what;
            EXPECT_EQ(C("ComSave1").caption, "セーブ") << what;
            EXPECT_EQ(KindAt(SavePath()) + "/" + KindAt(dir / "thing"), before) << what;
            EXPECT_EQ(ReadAll(ReportPath()), "old report") << what;
            std::set<std::string> expected = {kSaveFileName, kReportFileName};
            if (linked) expected.insert("thing");
            // No scratch file is left. "thing" is expected only when it was created as a link
            // target.
            EXPECT_EQ(dir.Names(), expected) << what;
        }
}

// A save.dat that is a link to a plain file elsewhere (a synced folder):
// the save goes there and the link stays.
TEST_F(SaveOffice, ASaveThroughALinkToAPlainFileGoesWhereItLeads) {
    TempFolder synced;
    // The file at the end of the link starts as an older save, so the check below shows it was
    // overwritten with the new one.
    WriteAll(synced / "save.dat", Saved(SampleHero(1), Progress{4, 4, 0}));
    std::filesystem::create_symlink(synced / "save.dat", SavePath());
    Open(1000);
    app.Dispatch("ComSave1", Event::Click);
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(game().hero.money, 800);
    EXPECT_EQ(Sentence(), kSaved);
    // The save name is still a link afterwards, not replaced by a plain file.
    EXPECT_EQ(KindAt(SavePath()), "link");
    EXPECT_TRUE(SameBytes(ReadAll(synced / "save.dat"), Saved(game().hero, Progress{1, 1, 0})));
    // Nothing else is created in the linked folder, so no scratch file is left there either.
    EXPECT_EQ(synced.Names(), std::set<std::string>{"save.dat"});
    EXPECT_EQ(dir.Names(), (std::set<std::string>{kSaveFileName, kReportFileName}));
}

TEST_F(SaveOffice, AReportThatCannotBeWrittenDoesNotUndoTheSave) {
    // A folder at the report's name makes only the report write fail.
    std::filesystem::create_directory(ReportPath());
    Open(1000);
    app.Dispatch("ComSave1", Event::Click);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, UnexpectedErrorText(75));
    // The save went through and the fee stays taken: 1000 − 200 = 800.
    EXPECT_EQ(game().hero.money, 800);
    EXPECT_TRUE(SameBytes(ReadAll(SavePath()), Saved(game().hero, Progress{1, 1, 0})));
    // The office still shows the saved sentence even though an error box was raised.
    EXPECT_EQ(Sentence(), kSaved);
}

// --- loading ---

class Continue : public SaveOffice {
protected:
    // Skips NewGame so each test starts on the title page. A test that needs the town calls
    // NewGame itself.
    void SetUp() override { GameFixture::SetUp(); }
    // Starts the game the way the player does: the title, then "Continue".
    void PressContinue() {
        // Brings back the title page; ComTitle2 then starts the load.
        app.Menu("初めから");
        app.Dispatch("ComTitle2", Event::Click);
    }
};

TEST_F(Continue, SaveThenLoadGivesBackTheSameHeroAndPlace) {
    NewGame();
    const CharacterRecord hero = SampleHero(1);
    game().hero = hero;
    // The fee at 3,2 is 1600, so 5000 leaves 3400 in the file.
    Open(5000, {3, 2, 1});
    app.Dispatch("ComSave1", Event::Click);
    CharacterRecord saved = hero;
    saved.money = 5000 - 1600;  // the fee at 3,2
    const std::string file = ReadAll(SavePath());
    ASSERT_TRUE(SameBytes(file, Saved(saved, Progress{3, 2, 1})));

    // Play on: another hero, another place, another portrait in the town.
    game().hero = SampleHero(0);
    game().heroProgress = {1, 1, 0};
    app.form.At("ImgS", 0).picture = Picture::Blank(100, 100, kWhite);
    std::vector<std::string> pagesWhilePainted;
    Picture portraitWhilePainted;
    // Runs during the host's DoEvents call and records what was on screen at that moment.
    host.onDoEvents = [&] {
        pagesWhilePainted = app.form.VisiblePages();
        portraitWhilePainted = app.form.At("ImgS", 0).picture;
    };
    PressContinue();

    EXPECT_TRUE(game().hero == saved);
    EXPECT_EQ(game().heroProgress, (Progress{3, 2, 1}));
    // Encoding the loaded hero and place again must give the very bytes read, so no field is lost
    // or altered on the way in.
    EXPECT_TRUE(SameBytes(Saved(game().hero, game().heroProgress), file));  // byte for byte
    EXPECT_TRUE(host.boxes.empty());
    // The loading page was painted before the portrait was drawn.
    EXPECT_EQ(host.doEvents, 1);
    EXPECT_EQ(pagesWhilePainted, std::vector<std::string>{"PageLoad"});
    EXPECT_TRUE(portraitWhilePainted == Picture::Blank(100, 100, kWhite));
    // Then the town, for the loaded place, with the loaded portrait.
    EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageMain"});
    // The title timer is stopped once the town is shown.
    EXPECT_FALSE(C("TimTitle").enabled);
    EXPECT_EQ(C("LabMain2").caption, StatusBlockText(saved));
    // The town header for the loaded place 3,2,1 starts with "Stage4  ".
    EXPECT_EQ(C("LabMain1").caption.substr(0, 8), "Stage4  ");
    const Picture& portrait = app.form.At("ImgS", 0).picture;
    ASSERT_EQ(portrait.width, 100);
    // Samples 15 columns by 10 rows, 150 points of the 100 by 100 portrait, against the saved
    // portrait data.
    for (int x = 0; x < 100; x += 7)
        for (int y = 0; y < 100; y += 11) ASSERT_EQ(portrait.At(x, y), saved.portrait[x][y]) << x << "," << y;
}

TEST_F(Continue, TheMenuLoadsFromTheMiddleOfAGame) {
    NewGame();
    game().hero = SampleHero(1);
    Open(5000, {2, 2, 0});
    app.Dispatch("ComSave1", Event::Click);
    const CharacterRecord saved = game().hero;
    // Money is changed after saving, so the load must bring back the saved amount.
    game().hero.money = 7;
    // After the save ComSave1 is the way back, so the load below is made from the town.
    app.Dispatch("ComSave1", Event::Click);  // back in the town
    app.Menu("データのロード");
    EXPECT_TRUE(game().hero == saved);
    EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageMain"});
}

TEST_F(Continue, WhatIsNotASaveLoadsNothingAndSaysNothing) {
    const std::string good = Saved(SampleHero(1), Progress{2, 2, 1});
    // Copies a good save and sets only its kind byte, giving a file that is right in all but its
    // kind.
    auto kind = [&](char k) {
        std::string b = good;
        b[10] = k;
        return b;
    };
    struct Case {
        const char* what;
        std::function<void()> make;
        bool testMode;
        bool loads;
    } cases[] = {
        {"no file", [] {}, false, false},
        {"magic in capitals", [&] { WriteAll(SavePath(), "OST_SAV_00" + good.substr(10)); }, false, false},
        {"magic with one capital", [&] { WriteAll(SavePath(), "ost_sav_0O" + good.substr(10)); }, true, false},
        {"an empty file", [&] { WriteAll(SavePath(), ""); }, false, false},
        {"a folder", [&] { std::filesystem::create_directory(SavePath()); }, false, false},
        {"rak.dat copied over it", [&] { WriteAll(SavePath(), kind(1)); }, false, false},
        {"a returned Rasetsu", [&] { WriteAll(SavePath(), kind(2)); }, false, false},
        {"rak.dat copied over it, test mode", [&] { WriteAll(SavePath(), kind(1)); }, true, true},
        {"a returned Rasetsu, test mode", [&] { WriteAll(SavePath(), kind(2)); }, true, true},
        {"a longer file", [&] { WriteAll(SavePath(), good + "tail"); }, false, true},
    };
    for (const auto& c : cases) {
        // remove_all is used because one case leaves a folder at the save name.
        std::filesystem::remove_all(SavePath());
        c.make();
        game().testMode = c.testMode ? kTrue : 0;
        game().hero = SampleHero(0);
        app.Menu("初めから");
        // One timer tick moves the ticker, so its position can show that a refused continue does
        // not reset the title.
        app.Dispatch("TimTitle", Event::Timer);
        const int ticker = C("LabTitle2").left;
        app.Dispatch("ComTitle2", Event::Click);
        EXPECT_TRUE(host.boxes.empty()) << c.what;
        EXPECT_FALSE(app.ended()) << c.what;
        if (c.loads) {
            EXPECT_TRUE(game().hero == SampleHero(1)) << c.what;
            EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageMain"}) << c.what;
        } else {
            EXPECT_TRUE(game().hero == SampleHero(0)) << c.what;
            EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageTitle"}) << c.what;
            EXPECT_EQ(C("LabTitle2").left, ticker) << c.what;  // the title goes on as it was
            EXPECT_TRUE(C("TimTitle").enabled) << c.what;
        }
    }
}

TEST_F(Continue, AShortSaveIsUnreadableDataAndEndsTheGame) {
    // A file with the right magic but too few bytes, from only the magic up to one byte short of
    // the 40919-byte whole, ends the game. An empty file, by contrast, is silently no save.
    for (std::size_t size : {std::size_t{10}, std::size_t{11}, std::size_t{40918}}) {
        ScriptedHost h;
        h.folder = dir.str();
        // A fresh game and host per size, since each case quits.
        Form1 game2(h);
        game2.FormLoad(false);
        game2.game.hero = SampleHero(0);
        WriteAll(SavePath(), Saved(SampleHero(1), Progress{2, 2, 1}).substr(0, size));
        game2.Dispatch("ComTitle2", Event::Click);
        ASSERT_EQ(h.boxes.size(), 1u) << size;
        EXPECT_EQ(h.boxes[0].title, "オストレル");
        EXPECT_EQ(h.boxes[0].text, "データを読めません。ゲームを終了します。");
        EXPECT_EQ(h.boxes[0].icon, MsgIcon::Exclamation);
        EXPECT_TRUE(game2.ended()) << size;
        EXPECT_TRUE(h.quit) << size;
        EXPECT_TRUE(game2.game.hero == SampleHero(0)) << size;  // nothing half-read
    }
}

// A whole save of this game that holds what the rules cannot carry is
// unreadable data too: checked as a whole before anything in memory
// changes, so a load from the menu in the middle of a game leaves the hero
// being played as it was until the game ends.
TEST_F(Continue, ASaveTheRulesCannotCarryIsUnreadableData) {
    const CharacterRecord hero = SampleHero(1);
    // Encodes a save of the sample hero at 2,2,1 after the given change, so each case differs from
    // a good file in one thing.
    auto file = [&](const std::function<void(SaveFile&)>& change) {
        SaveFile f{kKindSavedGame, hero, Progress{2, 2, 1}};
        change(f);
        return EncodeSaveFile(f);
    };
    auto patched = [&](std::size_t offset, char byte) {
        std::string b = file([](SaveFile&) {});
        b[offset] = byte;
        return b;
    };
    // The name starts at 11, right after the magic and the kind byte.
    constexpr std::size_t kName = 11, kTalkLine = 11 + 40045;
    struct Case { const char* what; std::string bytes; } cases[] = {
        {"position 0/0", file([](SaveFile& f) { f.progress = {0, 0, 0}; })},
        {"position 7/1", file([](SaveFile& f) { f.progress = {7, 1, 0}; })},
        {"position 255/255", file([](SaveFile& f) { f.progress = {255, 255, 255}; })},
        {"position 1/6, beside the grid", file([](SaveFile& f) { f.progress = {1, 6, 0}; })},
        {"a maximum HP of -2000000000", file([](SaveFile& f) { f.character.maxHp = -2000000000; })},
        {"a spell priced at the lowest Long", file([](SaveFile& f) {
             // A spell record with its price set to the lowest Long.
             f.character.Magic(2) = {SetTextField("デルタの矢"), 1, 1, 80, std::numeric_limits<Long>::min()};
         })},
        {"a heal of the lowest power", file([](SaveFile& f) {
             f.character.Magic(2) = {SetTextField("シータの水"), 3, 20, std::numeric_limits<Long>::min(), 1200};
         })},
        {"a name the code page cannot read", patched(kName, '\xFF')},
        {"a line break in the talk line", patched(kTalkLine, '\r')},
    };
    for (const auto& c : cases) {
        // Tags every failure in this pass with the case name.
        SCOPED_TRACE(c.what);
        ScriptedHost h;
        h.folder = dir.str();
        Form1 game2(h);
        game2.FormLoad(false);
        game2.game.hero = SampleHero(0);
        game2.game.heroProgress = {1, 1, 0};
        // The town is shown first so the load comes from the menu in the middle of a game.
        ShowTown(game2);
        WriteAll(SavePath(), c.bytes);
        game2.Menu("データのロード");
        // EXPECT with a guard rather than ASSERT, so the checks on hero and place below still run
        // when the box is missing.
        EXPECT_EQ(h.boxes.size(), 1u);
        if (!h.boxes.empty()) {
            EXPECT_EQ(h.boxes[0].text, "データを読めません。ゲームを終了します。");
            EXPECT_EQ(h.boxes[0].icon, MsgIcon::Exclamation);
        }
        EXPECT_TRUE(game2.ended());
        EXPECT_TRUE(h.quit);
        EXPECT_TRUE(game2.game.hero == SampleHero(0));
        // The place in memory is also untouched, not only the hero.
        EXPECT_EQ(game2.game.heroProgress, (Progress{1, 1, 0}));
    }
}

TEST_F(Continue, ASaveThatCannotBeOpenedIsReportedAndTheGameGoesOn) {
    // Opening fails, so the save is there but cannot be read; this is not treated as a missing
    // save.
    std::filesystem::create_symlink(SavePath(), SavePath());  // a link to itself: there, but never opened
    game().hero = SampleHero(0);
    app.Dispatch("ComTitle2", Event::Click);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, UnexpectedErrorText(75));
    // Unlike unreadable data, a failed open gives the error box and the title stays.
    EXPECT_FALSE(app.ended());
    EXPECT_TRUE(game().hero == SampleHero(0));
    EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageTitle"});
}

// Start-up removes what a killed write left, and nothing a player keeps
// beside the game's files, whatever its name.
TEST_F(Continue, StartUpClearsWhatAKilledSaveLeftBehindAndNothingElse) {
    // Leftovers are also planted in these subfolders, so the cleanup is checked below the top
    // level.
    std::filesystem::create_directory(dir / "dat");
    std::filesystem::create_directory(dir / "screenshots");
    // Near-miss names: other suffixes, no leading dot, or a non-game base name. All must survive
    // with their contents.
    const std::set<std::string> kept = {"save.dat", "save.dat.backup", "save.dat.before", "rak.dat.friend",
                                        "save.dat.AbCdEf", "レポート.txt.XyZabc", "notes.txt"};
    const std::set<std::string> keptInDat = {"95.dat", "95.dat.backup", "95.dat.AbC123"};
    for (const auto& name : kept) WriteAll(dir / name, "player's");
    for (const auto& name : keptInDat) WriteAll(dir / ("dat/" + name), "player's");
    // Each leftover has a leading dot, a file name, then ".ostrel-write-" and six characters. They
    // sit at the top level and in both subfolders.
    for (const char* name : {".save.dat.ostrel-write-AbCdEf", ".レポート.txt.ostrel-write-XyZabc",
                             ".rak.dat.ostrel-write-QwErTy", ".あとがき.txt.ostrel-write-AaBbCc",
                             "dat/.95.dat.ostrel-write-x1y2z3", "screenshots/.ostrel-1.png.ostrel-write-000000"})
        WriteAll(dir / name, "left by a killed write");
    // A fresh game on its own host, so FormLoad runs the start-up cleanup over the planted files.
    ScriptedHost h;
    h.folder = dir.str();
    Form1 started(h);
    started.FormLoad(false);
    std::set<std::string> expected = kept;
    expected.insert({"dat", "screenshots"});
    EXPECT_EQ(dir.Names(), expected);
    std::set<std::string> inDat;
    for (const auto& e : std::filesystem::directory_iterator(dir / "dat")) inDat.insert(e.path().filename().string());
    EXPECT_EQ(inDat, keptInDat);
    // The leftover in screenshots is removed but the folder itself is kept, as the names check
    // above shows.
    EXPECT_TRUE(std::filesystem::is_empty(dir / "screenshots"));
    for (const auto& name : kept) EXPECT_EQ(ReadAll(dir / name), "player's") << name;
}

// A save.dat that holds no file, or leads to none, is no save: nothing is
// loaded, nothing said, and nothing is opened (opening a device may do
// something; a socket cannot be opened at all).
TEST_F(Continue, ANameThatHoldsNoFileIsNoSave) {
    for (Special kind : {Special::Pipe, Special::Socket, Special::Device, Special::Folder})
        for (bool linked : {false, true}) {
            const std::string what = std::string(linked ? "a link to " : "") + NameOf(kind);
            std::filesystem::remove_all(SavePath());
            std::filesystem::remove_all(dir / "thing");
            // The link is relative, so it resolves to "thing" beside the save name in the same
            // folder.
            if (linked) std::filesystem::create_symlink("thing", SavePath());
            if (!MakeSpecial(linked ? dir / "thing" : SavePath(), kind)) {
                std::printf("skipped: %s (not allowed here)\n", what.c_str());
                continue;
            }
            host.boxes.clear();
            game().hero = SampleHero(0);
            PressContinue();
            EXPECT_TRUE(host.boxes.empty()) << what;
            EXPECT_FALSE(app.ended()) << what;
            EXPECT_TRUE(game().hero == SampleHero(0)) << what;
            EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageTitle"}) << what;
        }
}

// --- the afterword ---

TEST_F(Continue, TheAfterwordIsWrittenAndAnnounced) {
    // The file holds AfterwordFileBytes of the text, and one box announces it.
    WriteAfterword(app, "あとがきです。\n");
    EXPECT_EQ(ReadAll(dir / kAfterwordFileName), AfterwordFileBytes("あとがきです。\n"));
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].title, "クリア");
    EXPECT_EQ(host.boxes[0].text,
              "フォルダに『あとがき.txt』を出力しました。\r良かったら読んでください。\rおつかれさまでした。");
    EXPECT_EQ(host.boxes[0].icon, MsgIcon::None);
}

TEST_F(Continue, AnAfterwordThatCannotBeWrittenDoesNotEndTheGame) {
    // The folder does not exist, so the write fails with the error box while the game goes on.
    host.folder = dir / "gone";
    WriteAfterword(app, "あとがきです。\n");
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, UnexpectedErrorText(75));
    EXPECT_FALSE(app.ended());
}

}  // namespace
}  // namespace ostrel
