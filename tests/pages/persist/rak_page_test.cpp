/*
 * Drives the Rasetsu hunt page through the whole game window, using slot files written under a
 * temporary folder's "dat" directory. The Hunt fixture starts a hero who has passed stage 10,
 * writes encoded save files into numbered slots, enters the hunt from the town and checks what the
 * page shows, what it writes back and what message boxes appear. The tests cover four areas: the
 * search ring over slot numbers and the typed jump, the skipping of slot files that fail to load
 * or check, the fight and its write-back, and the status sheet and rebirth. Export of the player's
 * own hero is also covered. Each test relies on SetUp having shown the town before it enters.
 */
#include "pages/form/navigation.h"
#include "pages/persist/rak_page.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <set>

#include "core/records.h"
#include "core/text.h"
#include "pages/form/form1.h"
#include "pages/town/main_page.h"
#include "pages/town/make_page.h"
#include "persist/rasetsu.h"
#include "persist/save_file.h"
#include "tests/support/file_faults.h"
#include "tests/support/game_fixture.h"
#include "tests/support/sample_hero.h"
#include "tests/support/temp_folder.h"
#include "town/status.h"
#include "world/opponents.h"

namespace ostrel {
namespace {

using testing::ReadAll;
using testing::SameBytes;
using testing::SampleHero;
using testing::TempFolder;
using testing::WriteAll;
using Pages = std::vector<std::string>;
using Names = std::set<std::string>;

// The widest values a Long holds, fed in as untrusted numbers from slot files.
constexpr Long kMaxLong = std::numeric_limits<Long>::max();
constexpr Long kMinLong = std::numeric_limits<Long>::min();

// A received character: its own name and face, and numbers a plain hero of
// the town beats in one blow (no defence, no evasion, speed 0, 5 HP as an
// opponent, no spells).
CharacterRecord Rasetsu(Integer slot) {
    // Every received character starts from the same sample hero, so only the fields set below
    // differ between slots.
    CharacterRecord c = SampleHero(1);
    c.name = SetTextField("ラセツ" + std::to_string(slot));
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 100; ++y) c.portrait[x][y] = RGB(slot % 256, x, y);
    c.talkLine = SetLongText("かかってこい");
    // One HP is stored. The fight multiplies it by five, which gives the 5 HP the comment above
    // speaks of.
    c.maxHp = c.hp = 1;
    c.maxMp = c.mp = 0;
    c.stamina = 0;
    c.speed = 0;
    ClearWeapon(c.rightHand);
    ClearWeapon(c.leftHand);
    ClearArmour(c.armour);
    for (int s = 1; s <= 10; ++s) ClearMagic(c.Magic(s));
    return c;
}

class Hunt : public testing::GameFixture {
protected:
    // Set in the constructor rather than in SetUp, so that the folder is already in place when
    // GameFixture::SetUp and NewGame run.
    Hunt() { host.folder = dir.str(); }
    void SetUp() override {
        GameFixture::SetUp();
        NewGame("ユウシャ");
        // A hero that always strikes first and always hits hard.
        CharacterRecord& h = game().hero;
        h.strength = 100;
        h.speed = 10;
        // With strength 100 and speed 10 against a Rasetsu of speed 0 and 5 HP, every Fight below
        // is won in the hero's first blow.
        h.maxHp = h.hp = 500;
        ClearWeapon(h.rightHand);
        ClearWeapon(h.leftHand);
        game().heroProgress = {6, 5, 1};  // stage 10 after its boss: the hunt is open
        ShowTown(app);
        // Slot files live in "dat" under the game folder. Tests that need an empty ring call
        // ClearSlots, which removes and recreates this folder.
        std::filesystem::create_directory(dir / "dat");
    }

    std::string SlotPath(Integer n) { return dir / ("dat/" + std::to_string(n) + ".dat"); }
    static std::string SlotBytes(Byte kind, const CharacterRecord& c) {
        // Every slot is stored at position 3/4/0. The kind byte is what decides between the fight
        // button and the rebirth button.
        return EncodeSaveFile(SaveFile{kind, c, Progress{3, 4, 0}});
    }
    void Slot(Integer n, Byte kind = kKindExported) { Slot(n, kind, Rasetsu(n)); }
    void Slot(Integer n, Byte kind, const CharacterRecord& c) { WriteAll(SlotPath(n), SlotBytes(kind, c)); }
    void ClearSlots() {
        std::filesystem::remove_all(dir / "dat");
        std::filesystem::create_directory(dir / "dat");
    }

    // Returns what Dispatch returns; the tests that care about the outcome look at boxes and pages
    // instead.
    bool Click(const char* name) { return app.Dispatch(name, Event::Click); }
    // ComMain12 is the town's hunt button. Each press starts a fresh search from the lowest slot.
    void Enter() { Click("ComMain12"); }
    void Next() { Click("ComRak2"); }
    void Jump(const std::string& typed) {
        // The text is typed into the number box, and ComRak5 then searches from that number.
        app.Type("TxtRak1", typed);
        Click("ComRak5");
    }
    // The controls of the Rasetsu page that are shown.
    Names Shown() {
        Names names;
        for (const auto& c : app.form.controls())
            if (c->parent == "PageRak" && c->visible) names.insert(c->name);
        return names;
    }
    // A character's portrait as a picture.
    static Picture Face(const CharacterRecord& c) {
        Picture p = Picture::Blank(100, 100, kWhite);
        for (int x = 0; x < 100; ++x)
            for (int y = 0; y < 100; ++y) p.Set(x, y, c.portrait[x][y]);
        return p;
    }
    // The page shows slot n, found with `kind`.
    void ExpectShows(Integer n, Byte kind, const CharacterRecord& c) {
        // Only the Rasetsu page may be visible. The number box must echo the slot, and LabRak2
        // reads "死亡" for every slot shown.
        EXPECT_EQ(app.form.VisiblePages(), Pages{"PageRak"});
        EXPECT_EQ(game().rasetsuNumber, n);
        EXPECT_EQ(C("TxtRak1").caption, std::to_string(n));
        EXPECT_EQ(C("LabRak1").caption, TrimText(c.name));
        EXPECT_EQ(C("LabRak2").caption, "死亡");
        const Names common = {"ImgRak", "LabRak1", "LabRak2", "TxtRak1", "ComRak1", "ComRak2", "ComRak5", "ComRak6"};
        Names expected = common;
        // An exported character (kind 1) can be fought; any other accepted kind offers rebirth
        // through ComRak4 instead.
        expected.insert(kind == kKindExported ? "ComRak3" : "ComRak4");
        EXPECT_EQ(Shown(), expected);
        EXPECT_TRUE(game().rasetsu == c);
        EXPECT_TRUE(C("ImgRak").picture == Face(c));
    }
    void ExpectShows(Integer n, Byte kind = kKindExported) { ExpectShows(n, kind, Rasetsu(n)); }

    // Fights the Rasetsu shown: attacks (or flees) at every turn, and "▼"
    // between them, until the battle page is left.
    void Fight(bool flee = false) {
        // ComRak3 starts the fight. Inside the loop, ComBattle2 attacks, ComBattle4 flees and
        // ComBattle1 is the "▼" that moves on between turns. The loop stops at 40 clicks.
        Click("ComRak3");
        for (int i = 0; i < 40 && C("PageBattle").visible; ++i) {
            if (C("ComBattle2").visible) Click(flee ? "ComBattle4" : "ComBattle2");
            else Click("ComBattle1");
        }
        // Being an ASSERT inside a void helper, a failure here ends only Fight; the calling test
        // still runs its own checks.
        ASSERT_FALSE(C("PageBattle").visible);
    }

    TempFolder dir;
};

// --- the search ---

TEST_F(Hunt, EnteringOffersTheLowestSlotAndTheRingGoesRound) {
    struct Case {
        const char* what;
        std::vector<Integer> slots;
        std::vector<Integer> offered;  // on entering, then after each "≫"; 0: nothing
    } cases[] = {
        {"slot 5 alone: ≫ comes back to 5", {5}, {5, 5, 5}},
        {"slot 999 alone: the ring starts after 999 and stops there", {999}, {0}},
        {"slots 3 and 8", {3, 8}, {3, 8, 3}},
        {"the first and the last slot", {999, 1}, {1, 999, 1}},
        {"no slot at all", {}, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearSlots();
        for (Integer n : c.slots) Slot(n);
        ShowTown(app);
        Enter();
        if (c.offered[0] == 0) {
            // Only "EXIT" is left.
            EXPECT_EQ(app.form.VisiblePages(), Pages{"PageRak"});
            EXPECT_EQ(Shown(), Names{"ComRak1"});
            // With nothing found, the number is left at 999 and only the exit button is shown.
            EXPECT_EQ(game().rasetsuNumber, 999);
            continue;
        }
        ExpectShows(c.offered[0]);
        for (std::size_t i = 1; i < c.offered.size(); ++i) {
            Next();
            ExpectShows(c.offered[i]);
        }
        EXPECT_TRUE(host.boxes.empty());
    }
}

TEST_F(Hunt, TheLoadingPageIsPaintedBeforeThePortrait) {
    Slot(4);
    std::vector<Pages> painted;
    // Each DoEvents call records the visible pages. Exactly one paint, with the loading page
    // alone, must happen before the portrait appears.
    host.onDoEvents = [&] { painted.push_back(app.form.VisiblePages()); };
    Enter();
    EXPECT_EQ(painted, std::vector<Pages>{Pages{"PageLoad"}});
    ExpectShows(4);
}

TEST_F(Hunt, EveryEntryStartsTheSearchAgain) {
    Slot(3);
    Slot(8);
    Enter();
    Next();
    ExpectShows(8);
    // Leaving through ComRak1 returns to the town with its status block redrawn. Entering again
    // then offers slot 3, not slot 8.
    Click("ComRak1");
    EXPECT_EQ(app.form.VisiblePages(), Pages{"PageMain"});
    EXPECT_EQ(C("LabMain2").caption, StatusBlockText(game().hero));
    Enter();
    ExpectShows(3);
}

TEST_F(Hunt, JumpSearchesFromTheTypedNumber) {
    Slot(3);
    Slot(8);
    // Outside the ring: "≫" never comes to slot 0, a Jump from 0 or below
    // tries it first.
    Slot(0);
    Enter();
    struct Case { const char* typed; Integer shown; } cases[] = {
        {"8", 8},  {"3", 3},    {"0", 0},     {"9", 3},    {"4", 8},  {"1000", 3},
        {"-5", 0}, {"８", 8},   {"０", 0},    {"0.6", 3},  {"1", 3},  {"7.5", 8},
    };
    for (const auto& c : cases) {
        Jump(c.typed);
        SCOPED_TRACE(c.typed);
        ExpectShows(c.shown);
    }
    // Letters, or a number no Integer holds, end the click silently.
    for (const char* typed : {"abc", "", "40000", "8x"}) {
        SCOPED_TRACE(typed);
        Jump(typed);
        EXPECT_EQ(game().rasetsuNumber, 8);
        EXPECT_EQ(C("TxtRak1").caption, typed);
        EXPECT_TRUE(host.boxes.empty());
    }
}

TEST_F(Hunt, SlotZeroIsReachedByJumpAloneAndWrittenBackLikeAnyOther) {
    Slot(0);
    Slot(5);
    Enter();
    ExpectShows(5);
    Next();
    // From slot 5 the ring wraps round to 5 again without stopping at 0.
    ExpectShows(5);  // the ring passes slot 0 by
    Jump("0");
    ExpectShows(0);
    Next();
    ExpectShows(5);
    Jump("0");
    Fight();
    // Byte 10 of the slot file is 2 once a fight is won and 1 after an escape, whichever slot the
    // fight came from.
    EXPECT_EQ(static_cast<int>(ReadAll(SlotPath(0))[10]), 2);
    EXPECT_TRUE(host.boxes.empty());
    Click("ComRak1");
    Enter();
    Jump("0");
    ExpectShows(0, kKindRasetsuReturned);
}

TEST_F(Hunt, AJumpThatFindsNothingKeepsTheSlotShown) {
    Slot(3);
    Enter();
    ExpectShows(3);
    // The file goes away while it is shown; the searches end, also from a
    // start outside the ring, and the page still shows slot 3.
    std::filesystem::remove(SlotPath(3));
    // Each start has to end even with no file left in the ring, so none of these may loop or
    // change the slot shown.
    for (const char* typed : {"5", "-30000", "32767", "3", "0"}) {
        SCOPED_TRACE(typed);
        Jump(typed);
        EXPECT_EQ(game().rasetsuNumber, 3);
        EXPECT_EQ(C("TxtRak1").caption, "3");
        EXPECT_EQ(C("LabRak1").caption, "ラセツ3");
        EXPECT_TRUE(C("ComRak3").visible);
    }
    // A won fight is written back to the slot it came from.
    Fight();
    // The write-back recreates slot 3 even though its file was deleted above.
    EXPECT_TRUE(std::filesystem::exists(SlotPath(3)));
    EXPECT_EQ(static_cast<int>(ReadAll(SlotPath(3))[10]), 2);
}

TEST_F(Hunt, BrokenSlotsAreSkippedWithoutAWord) {
    const std::string good = SlotBytes(kKindExported, Rasetsu(4));
    CharacterRecord poor = Rasetsu(4);
    poor.money = -1;
    CharacterRecord huge = Rasetsu(4);
    // 429496730 times five is 2147483650, one more step than a Long can hold, so the opponent's HP
    // would overflow.
    huge.maxHp = 429496730;
    CharacterRecord armed = Rasetsu(4);
    // The highest strength plus an attack of 1 goes past the range as well.
    armed.strength = kMaxLong;
    armed.leftHand.attack = 1;
    auto with = [&](const std::function<void(CharacterRecord&)> change) {
        // The lambda copies the change and captures the fixture, because make() runs later inside
        // the loop.
        return [this, change] {
            CharacterRecord c = Rasetsu(4);
            change(c);
            Slot(4, kKindExported, c);
        };
    };
    // A byte of the framed file changed.
    auto patched = [&](std::size_t offset, std::string_view bytes) {
        // The untouched bytes are copied into the closure, so every patched case starts from the
        // same good file.
        return [this, good, offset, bytes] {
            std::string b = good;
            b.replace(offset, bytes.size(), bytes);
            WriteAll(SlotPath(4), b);
        };
    };
    // Offsets into the framed file of the name, the talk line, the left hand's name and the third
    // spell's name. The framing takes the first 11 bytes.
    constexpr std::size_t kName = 11, kTalkLine = 11 + 40045, kLeftHandName = 11 + 40243, kSpell3Name = 11 + 40473;
    struct Case { const char* what; std::function<void()> make; } cases[] = {
        // A file of this game that ends early would end the game; someone
        // else's file never does.
        {"cut short", [&] { WriteAll(SlotPath(4), good.substr(0, 40918)); }},
        {"the magic and a kind", [&] { WriteAll(SlotPath(4), good.substr(0, 11)); }},
        {"the magic alone", [&] { WriteAll(SlotPath(4), good.substr(0, 10)); }},
        {"empty", [&] { WriteAll(SlotPath(4), ""); }},
        {"another program's", [&] { WriteAll(SlotPath(4), std::string(40919, 'x')); }},
        {"a saved game", [&] { Slot(4, kKindSavedGame); }},
        {"an unknown kind", [&] { Slot(4, 9); }},
        {"negative money", [&] { Slot(4, kKindExported, poor); }},
        {"a maxHp whose five-fold overflows", [&] { Slot(4, kKindExported, huge); }},
        {"an attack past the range", [&] { Slot(4, kKindRasetsuReturned, armed); }},
        {"a folder", [&] { std::filesystem::create_directory(SlotPath(4)); }},
        // Numbers the rules cannot carry, a position that is no cell.
        {"a negative resistance", with([](CharacterRecord& c) { c.resist = -1; })},
        {"a negative maximum HP", with([](CharacterRecord& c) { c.maxHp = -400000000; })},
        {"a spell priced at the lowest Long",
         with([](CharacterRecord& c) { c.Magic(1) = {SetTextField("デルタの矢"), 1, 1, 80, kMinLong}; })},
        {"a heal of the lowest power",
         with([](CharacterRecord& c) { c.Magic(1) = {SetTextField("シータの水"), 3, 20, kMinLong, 1200}; })},
        {"a spell that gives the most MP",
         with([](CharacterRecord& c) { c.Magic(1) = {SetTextField("E=mc^2"), kMinLong, 20, 0, 0}; })},
        {"a weapon priced below zero", with([](CharacterRecord& c) { c.rightHand.price = -1; })},
        {"position 0/0", [&] { WriteAll(SlotPath(4), EncodeSaveFile(SaveFile{1, Rasetsu(4), Progress{0, 0, 0}})); }},
        // Texts the code page cannot read, or control characters.
        {"a name byte of no character", patched(kName, "\xFF")},
        {"a name cut inside a character", patched(kName + 2, "\x82 ")},
        {"a line break in the talk line", patched(kTalkLine + 4, "\r")},
        {"a tab in a hand's name", patched(kLeftHandName, "\t")},
        {"a NUL in a spell's name", patched(kSpell3Name, std::string_view("\0", 1))},
        {"DEL in the padding of the name", patched(kName + 39, "\x7F")},
    };
    // Every case runs with test mode both off and on, and both must skip the broken slot without
    // any message.
    for (Integer testMode : {Integer{0}, kTrue}) {
        game().testMode = testMode;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            ClearSlots();
            c.make();
            // Slot 6 is the only good file. Had slot 4 passed, it would have been offered first,
            // being the lower number.
            Slot(6);
            ShowTown(app);
            Enter();
            ExpectShows(6);
            // And the next search passes it by without touching the one shown.
            Next();
            ExpectShows(6);
            EXPECT_TRUE(host.boxes.empty());
            EXPECT_FALSE(app.ended());
            EXPECT_FALSE(host.quit);
        }
    }
}

// --- the fight ---

TEST_F(Hunt, AWonFightWritesTheRasetsuBackAsKindTwo) {
    Slot(3);
    const std::string before = ReadAll(SlotPath(3));
    const Long money = game().hero.money;
    Enter();
    Fight();
    EXPECT_EQ(app.form.VisiblePages(), Pages{"PageRak"});
    EXPECT_EQ(Shown(), (Names{"ImgRak", "LabRak1", "LabRak2", "TxtRak1", "ComRak1", "ComRak2", "ComRak4", "ComRak5",
                              "ComRak6"}));
    EXPECT_GT(game().hero.money, money);  // its money's reward
    EXPECT_EQ(game().rasetsuMode, 1);
    const std::string after = ReadAll(SlotPath(3));
    ASSERT_EQ(after.size(), 40919u);
    EXPECT_EQ(static_cast<int>(after[10]), 2);
    // Only byte 10 changes. The first ten bytes and everything after byte 10 must come back
    // exactly as they were read.
    EXPECT_TRUE(SameBytes(after.substr(11), before.substr(11)));
    EXPECT_EQ(after.substr(0, 10), before.substr(0, 10));
    EXPECT_TRUE(host.boxes.empty());
    // Back in the hunt it offers rebirth instead of a fight.
    Click("ComRak1");
    Enter();
    ExpectShows(3, kKindRasetsuReturned);
}

TEST_F(Hunt, AnEscapeReturnsToTheRasetsuPage) {
    Slot(3);
    Enter();
    Fight(true);
    ExpectShows(3);
    // Fleeing leaves the kind byte at 1, so the slot can be fought again.
    EXPECT_EQ(static_cast<int>(ReadAll(SlotPath(3))[10]), 1);
}

TEST_F(Hunt, AWriteBackThatFailsShowsTheErrorAndKeepsTheOldFile) {
    struct Case { const char* what; bool missingFolder; } cases[] = {
        {"the dat folder went away: it is not made again", true},
        {"the disk is full", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearSlots();
        Slot(3);
        const std::string before = ReadAll(SlotPath(3));
        ShowTown(app);
        Enter();
        host.boxes.clear();
        if (c.missingFolder) std::filesystem::rename(dir / "dat", dir / "away");
        {
            // A 1000-byte limit on file size is far below the 40919 bytes needed, which stands for
            // a full disk. The missing-folder case runs with no limit. The limit is lifted when
            // the block ends.
            testing::FileSizeLimit full(c.missingFolder ? RLIM_INFINITY : 1000);
            Fight();
        }
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_EQ(host.boxes[0].text, UnexpectedErrorText(kErrFileAccess));
        EXPECT_EQ(host.boxes[0].icon, MsgIcon::Critical);
        // The fight was won all the same.
        EXPECT_EQ(app.form.VisiblePages(), Pages{"PageRak"});
        EXPECT_TRUE(C("ComRak4").visible);
        EXPECT_FALSE(C("ComRak3").visible);
        if (c.missingFolder) {
            // The write-back must not create the folder again. It is renamed back only so that the
            // old file can be compared.
            EXPECT_FALSE(std::filesystem::exists(dir / "dat"));
            std::filesystem::rename(dir / "away", dir / "dat");
        }
        EXPECT_TRUE(SameBytes(ReadAll(SlotPath(3)), before));
        Names left;
        // Only 3.dat may remain, so no temporary or partial file is left beside it.
        for (const auto& e : std::filesystem::directory_iterator(dir / "dat")) left.insert(e.path().filename().string());
        EXPECT_EQ(left, Names{"3.dat"});
    }
}

TEST_F(Hunt, TheWriteBackReplacesALongerFileWhole) {
    Slot(3);
    // 3000 trailing bytes are appended. After the write-back the file must equal the exact
    // encoding, with no leftover tail.
    WriteAll(SlotPath(3), ReadAll(SlotPath(3)) + std::string(3000, 'z'));
    Enter();
    Fight();
    EXPECT_TRUE(SameBytes(ReadAll(SlotPath(3)), SlotBytes(kKindRasetsuReturned, Rasetsu(3))));
}

// --- status view and rebirth ---

TEST_F(Hunt, TheStatusViewIsTheRasetsusReadOnlySheet) {
    CharacterRecord r = Rasetsu(7);
    // A name as long as its stored text, and a length byte beyond it.
    r.name = SetTextField("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn");
    // The length byte says 255 while the text holds 40 letters, and the sheet must still show
    // those 40.
    r.name.length = 255;
    r.maxHp = 1234;
    r.strength = 77;
    r.rightHand = {SetTextField("木刀"), 10, 1, 2, 3, 10, 30};
    Slot(7, kKindExported, r);
    Enter();
    ExpectShows(7, kKindExported, r);
    Click("ComRak6");
    EXPECT_EQ(app.form.VisiblePages(), Pages{"PageMake"});
    EXPECT_EQ(C("TxtMake").caption, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn");
    EXPECT_TRUE(C("TxtMake").locked);
    // The sheet is read-only: name editing, portrait, creation buttons and LabMake10 are hidden,
    // and only ComMake5 (back) remains.
    for (const char* b : {"ComMake1", "ComMake2", "ComMake3", "ComMake4", "LabMake10"}) EXPECT_FALSE(C(b).visible) << b;
    EXPECT_TRUE(C("ComMake5").visible);
    EXPECT_EQ(app.Get<MakePage>().sheetMode, SheetMode::Rasetsu);
    EXPECT_TRUE(game().combatants[0] == MakeRasetsuOpponent(r));
    EXPECT_EQ(C("LabMake3(0)").caption, "： 1234");  // its own maxHp, not the fight's five-fold
    // 87 is strength 77 plus the wooden sword's 10, counted from the Rasetsu's own record.
    EXPECT_EQ(C("LabMake6").caption.rfind("攻撃：87\r", 0), 0u);  // its own sums
    EXPECT_EQ(C("LabMake5(0)").caption, "木刀：");
    EXPECT_TRUE(C("PicMake").picture == C("ImgRak").picture);
    EXPECT_TRUE(host.boxes.empty());  // another player's long name is shown, not refused
    Click("ComMake5");
    EXPECT_EQ(app.form.VisiblePages(), Pages{"PageRak"});
    // Going back unlocks the name box again for the hero's own sheet.
    EXPECT_FALSE(C("TxtMake").locked);
    ExpectShows(7, kKindExported, r);
}

TEST_F(Hunt, RebirthTakesATenthAndStartsAtTheFirstCell) {
    CharacterRecord r = Rasetsu(2);
    r.money = 12345;
    r.maxHp = 1005;
    r.hp = 7;
    r.strength = 250;
    r.rightHand = {SetTextField("木刀"), 10, 1, 2, 3, 10, 30};
    r.armour = {SetTextField("ジャージ"), 5, 1, 8, 10};
    r.Magic(1) = {SetTextField("デルタの矢"), 1, 1, 80, 100};
    Slot(2, kKindRasetsuReturned, r);
    const std::string file = ReadAll(SlotPath(2));
    Enter();
    ExpectShows(2, kKindRasetsuReturned, r);
    const CharacterRecord hero = game().hero;

    // The first answer is No. The question box is shown once and the hero stays exactly as it was.
    host.answers = {MsgResult::No};
    Click("ComRak4");
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].title, "転生");
    EXPECT_EQ(host.boxes[0].text, "転生すると元に戻れません。\rこのキャラに転生しますか？");
    EXPECT_EQ(host.boxes[0].icon, MsgIcon::None);
    EXPECT_EQ(host.boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_TRUE(game().hero == hero);
    EXPECT_EQ(app.form.VisiblePages(), Pages{"PageRak"});

    host.answers = {MsgResult::Yes};
    Click("ComRak4");
    const CharacterRecord& h = game().hero;
    // The new values are a tenth of each stored one: 12345 gives 1234, 1005 gives 100 and 250
    // gives 25. The extreme test's 2147483647 gives 214748365, which fits rounding to the nearest
    // whole number with halves going to the even one. HP is set to the new maximum, not 7/10.
    EXPECT_EQ(h.money, 1234);
    EXPECT_EQ(h.maxHp, 100);
    EXPECT_EQ(h.hp, 100);
    EXPECT_EQ(h.strength, 25);
    EXPECT_EQ(h.name, r.name);
    EXPECT_EQ(TrimLongText(h.talkLine), "「・・・」");
    EXPECT_TRUE(h.rightHand == WeaponRecord{});
    EXPECT_TRUE(h.armour == ArmourRecord{});
    // Weapons, armour and the talk line are reset, but the spells carry over unchanged.
    EXPECT_EQ(h.magic, r.magic);
    EXPECT_EQ(game().heroProgress, (Progress{1, 1, 0}));
    EXPECT_EQ(app.form.VisiblePages(), Pages{"PageMain"});
    EXPECT_EQ(C("LabMain2").caption, StatusBlockText(h));
    EXPECT_TRUE(C("ImgS(0)").picture == Face(r));
    EXPECT_FALSE(C("ComMain12").visible);  // the first cell has no hunt
    EXPECT_TRUE(SameBytes(ReadAll(SlotPath(2)), file));  // the slot stays as it was
}

// --- the rules on untrusted numbers ---

TEST_F(Hunt, ExtremeNumbersNeverBreakTheHunt) {
    CharacterRecord r = Rasetsu(1);
    r.money = kMaxLong;
    // 429496729 times five is 2147483645, which still fits, so this slot passes the hunt's check.
    r.maxHp = 429496729;  // five times still a Long
    r.hp = kMinLong;
    r.maxMp = kMaxLong;
    r.strength = kMaxLong;
    r.stamina = kMaxLong;
    r.speed = kMaxLong;
    r.resist = 0;  // the lowest a statistic may be
    r.name.length = 255;
    Slot(1, kKindExported, r);
    Slot(2, kKindRasetsuReturned, r);
    Enter();
    ExpectShows(1, kKindExported, r);

    Click("ComRak6");
    EXPECT_EQ(app.form.VisiblePages(), Pages{"PageMake"});
    EXPECT_EQ(C("LabMake3(0)").caption, "： 429496729");
    Click("ComMake5");
    EXPECT_TRUE(host.boxes.empty());

    // Its speed and the hero's do not add up in a Long, nor do its blows fit
    // one: the fight works them out wide and runs to its end, no error box.
    Click("ComRak3");
    EXPECT_EQ(app.form.VisiblePages(), Pages{"PageBattle"});
    // Clicks "▼" whenever it is shown and otherwise flees, for up to 200 clicks. Slot 1 is still
    // offered for a fight afterwards.
    for (int i = 0; i < 200 && C("PageBattle").visible; ++i) Click(C("ComBattle1").visible ? "ComBattle1" : "ComBattle4");
    EXPECT_FALSE(C("PageBattle").visible);
    EXPECT_TRUE(host.boxes.empty());
    ShowTown(app);
    Enter();
    ExpectShows(1, kKindExported, r);

    Next();
    ExpectShows(2, kKindRasetsuReturned, r);
    host.answers = {MsgResult::Yes};
    Click("ComRak4");
    // 2147483647 and 429496729 each divided by ten and rounded; resist stays at its floor of 0.
    EXPECT_EQ(game().hero.money, 214748365);
    EXPECT_EQ(game().hero.maxHp, 42949673);
    EXPECT_EQ(game().hero.resist, 0);
    EXPECT_EQ(app.form.VisiblePages(), Pages{"PageMain"});
    EXPECT_EQ(host.boxes.size(), 1u);  // the question, and no error
}

TEST_F(Hunt, ACharacterThatCannotStandAsAnOpponentLeavesThePageAsItWas) {
    Slot(5);
    Enter();
    // Numbers that would not have passed the hunt's check, changed after it.
    game().rasetsu.maxHp = kMaxLong;
    for (const char* button : {"ComRak3", "ComRak6"}) {
        SCOPED_TRACE(button);
        host.boxes.clear();
        Click(button);
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_EQ(host.boxes[0].text, UnexpectedErrorText(kErrOverflow));
        EXPECT_EQ(app.form.VisiblePages(), Pages{"PageRak"});
        // After the overflow box the page is left as it was, with its fight button still there.
        EXPECT_TRUE(C("ComRak3").visible);
    }
}

// --- the export ---

TEST_F(Hunt, OurOwnExportMovedIntoTheFolderIsOffered) {
    game().hero.talkLine = SetLongText("来い");
    ExportCharacter(app);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].title, "オストレル");
    // The sentence, and on a line of its own where the file is.
    EXPECT_EQ(host.boxes[0].text, "フォルダに『rak.dat』を出力しました。\r" + dir / "rak.dat");
    EXPECT_EQ(host.boxes[0].icon, MsgIcon::None);
    const std::string exported = ReadAll(dir / "rak.dat");
    ASSERT_EQ(exported.size(), 40919u);
    EXPECT_EQ(static_cast<int>(exported[10]), 1);

    // Moving the exported file into slot 95 makes it a slot like any other. It is offered with the
    // hero's record and the hero's progress.
    std::filesystem::rename(dir / "rak.dat", SlotPath(95));
    Enter();
    ExpectShows(95, kKindExported, game().hero);
    EXPECT_EQ(game().rasetsuProgress, game().heroProgress);
}

TEST_F(Hunt, AnExportThatFailsSaysSoAndNothingElse) {
    host.folder = dir / "missing";
    ExportCharacter(app);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, UnexpectedErrorText(kErrFileAccess));
    EXPECT_EQ(host.boxes[0].icon, MsgIcon::Critical);
    // A failed export does not create the missing folder, and the error box is its only message.
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

}  // namespace
}  // namespace ostrel
