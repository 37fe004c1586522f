/*
 * Tests the Rasetsu slot files, named N.dat under dat/. The tests cover which names count as
 * slots, how a folder's slots are found, and the ring search that picks the next usable opponent
 * from a start number or a typed Jump. Slot reads must load whole or not at all, and defeated
 * opponents are written back as kind 2. Leftover write temporaries are cleared, and Reborn keeps a
 * tenth of the numbers. Test files come from Framed, which encodes SampleHero or a copy changed by
 * With, so every read can be checked against its kind byte and Progress{4, 5, 0}.
 */
#include "persist/rasetsu.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <set>
#include <vector>

#include "core/records.h"
#include "support/sample_hero.h"
#include "support/temp_folder.h"
#include "world/opponents.h"

namespace ostrel {
namespace {

using testing::ReadAll;
using testing::SameBytes;
using testing::SampleHero;
using testing::TempFolder;
using testing::WriteAll;

// Long is 32-bit here: the rebirth cases divide 2147483647 by ten and expect 214748365.
constexpr Long kMaxLong = std::numeric_limits<Long>::max();
constexpr Long kMinLong = std::numeric_limits<Long>::min();

// Encodes a complete save of the given kind at progress {4, 5, 0}. The read tests check loaded
// slots against these same values.
std::string Framed(Byte kind, const CharacterRecord& c = SampleHero()) {
    return EncodeSaveFile(SaveFile{kind, c, Progress{4, 5, 0}});
}

// --- slot names ---

TEST(RasetsuSlots, FileNamesAreDecimalWithoutLeadingZeros) {
    EXPECT_EQ(SlotFileName(7), "7.dat");
    EXPECT_EQ(SlotFileName(543), "543.dat");
    // Any name that is not a slot name gives 0: leading zeros, signs, spaces, full-width digits,
    // suffixes and numbers past 999. The extension's case is ignored. "0.dat" also gives 0, so
    // that result alone does not tell slot 0 from no slot.
    struct Case { const char* name; Integer slot; } cases[] = {
        {"1.dat", 1},     {"95.dat", 95},    {"999.dat", 999},  {"7.DAT", 7},     {"7.Dat", 7},
        {"0.dat", 0},     {"1000.dat", 0},   {"095.dat", 0},    {"-5.dat", 0},    {"+5.dat", 0},
        {" 5.dat", 0},    {"5.dat.bak", 0},  {"5.dat ", 0},     {".dat", 0},      {"5", 0},
        {"５.dat", 0},    {"rak.dat", 0},    {"5.dat.AbC123", 0}, {"12a.dat", 0},  {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(SlotOfFileName(c.name), c.slot) << c.name;
    // The game folder may end with or without a slash; either way exactly one separator comes
    // before dat.
    EXPECT_EQ(SlotFilePath("/game", 95), "/game/dat/95.dat");
    EXPECT_EQ(SlotFilePath("/game/", 5), "/game/dat/5.dat");
}

TEST(RasetsuSlots, OneLookAtTheFolderFindsTheSlotFiles) {
    TempFolder dir;
    // Without a dat folder the returned bitset has no bit set.
    EXPECT_TRUE(SlotsPresent(dir.str()).none()) << "no dat folder: no slot";
    std::filesystem::create_directory(dir / "dat");
    for (const char* name : {"5.dat", "05.dat", "1000.dat", "0.dat", "notes.txt", "7.DAT", "9.dat.AbC123", "999.dat"})
        WriteAll(dir / (std::string("dat/") + name), "x");
    // A folder with a slot name is still marked present, because the listing looks only at names.
    std::filesystem::create_directory(dir / "dat/12.dat");  // looked at, and skipped when it is read
    const auto present = SlotsPresent(dir.str());
    std::set<int> slots;
    for (int n = 0; n <= kLastSlot; ++n)
        if (present.test(static_cast<std::size_t>(n))) slots.insert(n);
    // 05.dat, 1000.dat, notes.txt and 9.dat.AbC123 are not slot names. 7.DAT counts as slot 7 and
    // 0.dat as slot 0.
    EXPECT_EQ(slots, (std::set<int>{0, 5, 7, 12, 999}));
}

TEST(RasetsuSlots, AFolderThatCannotBeListedHasItsFilesTriedByName) {
    // The superuser can list the folder whatever its mode, so this case cannot be set up for that
    // user.
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser lists every folder";
    TempFolder dir;
    std::filesystem::create_directory(dir / "dat");
    ::chmod((dir / "dat").c_str(), 0100);  // enter, but not list
    // The folder is searched while it can be entered but not listed. Its mode is restored
    // afterwards so TempFolder can remove it.
    const auto present = SlotsPresent(dir.str());
    ::chmod((dir / "dat").c_str(), 0700);
    // When the listing fails, all 1000 numbers from 0 to 999 are marked present, so that each one
    // is tried by name when it is read.
    EXPECT_EQ(present.count(), 1000u);  // slot 0 and the ring
}

// --- the ring ---

TEST(RasetsuRing, SearchesAfterTheStartAndNeverOffersIt) {
    struct Case {
        const char* what;
        // The set of numbers the predicate accepts for this case.
        std::set<int> usable;
        // The number the search starts after; negative values stand for a typed 0 or lower.
        Integer after;
        std::optional<Integer> found;
    } cases[] = {
        {"slot 5 alone, on entering", {5}, 999, 5},
        {"slot 5 alone, from itself: the ring comes back to 5", {5}, 5, std::nullopt},
        {"slot 999 alone, on entering: the ring starts after 999 and stops there", {999}, 999, std::nullopt},
        {"slots 3 and 8, on entering", {3, 8}, 999, 3},
        {"slots 3 and 8, after 3", {3, 8}, 3, 8},
        {"slots 3 and 8, after 8: round to 3", {3, 8}, 8, 3},
        {"slot 999 from 998", {999}, 998, 999},
        {"slot 1 from 999", {1}, 999, 1},
        {"nothing", {}, 999, std::nullopt},
        {"typed 0: the search goes on from 1", {3, 8}, -1, 3},
        {"typed 0: slot 0 first", {0, 3}, -1, 0},
        {"typed below 0: slot 0 first", {0, 3}, -6, 0},
        {"slot 0 is not on the ring", {0}, 999, std::nullopt},
        {"from slot 0 the ring starts at 1", {0, 5}, 0, 5},
        {"a start past the ring", {3, 8}, 5000, 3},
        {"the lowest Integer", {998}, -32768, 998},
        {"the highest Integer", {1}, 32767, 1},
    };
    for (const auto& c : cases) {
        std::vector<int> tried;
        // The predicate records every number it is asked about, so the order and count of tries
        // can be checked.
        const std::optional<Integer> found = NextRasetsuSlot(c.after, [&](Integer n) {
            tried.push_back(n);
            return c.usable.count(n) > 0;
        });
        EXPECT_EQ(found, c.found) << c.what;
        // Every slot at most once, only slots 1..999 and, from below 0, slot
        // 0; never the start.
        const std::set<int> once(tried.begin(), tried.end());
        EXPECT_EQ(once.size(), tried.size()) << c.what;
        for (int n : tried) {
            // Slot 0 may be tried only when the start is below zero.
            EXPECT_TRUE((n >= 1 && n <= 999) || (n == 0 && c.after < 0)) << c.what << ": tried " << n;
            EXPECT_NE(n, c.after) << c.what;
        }
        if (!found) {
            // A failed search tries the whole ring. That is 998 numbers when IsSlotNumber holds
            // for the start, which is skipped, and 999 otherwise, plus one for slot 0 when the
            // start is below zero. For example, a start of 5 with only 5 usable gives 998 tries,
            // and a start of -1 gives 1000.
            EXPECT_EQ(tried.size(), (IsSlotNumber(c.after) ? 998u : 999u) + (c.after < 0 ? 1u : 0u)) << c.what;
        }
    }
}

TEST(RasetsuRing, TriesTheSlotsInRingOrder) {
    std::vector<int> tried;
    NextRasetsuSlot(997, [&](Integer n) {
        tried.push_back(n);
        return n == 2;
    });
    // From 997 the ring goes 998, 999, wraps round to 1, and stops at the first accepted number.
    EXPECT_EQ(tried, (std::vector<int>{998, 999, 1, 2}));
}

// Each case gives the start that JumpStart should pass to NextRasetsuSlot. The table fits one less
// than the typed value, rounded half to even: "2.5" gives 1.5 then 2, and "3.5" gives 2.5 then 2.
// Typed 1 gives 999, so the search wraps round to slot 1. A result outside -32768..32767 gives
// nothing, as for 32769 and -32768. Spaces, a sign and full-width digits are accepted; trailing
// letters, hex, a lone dot or sign, and inner spaces are not.
TEST(RasetsuRing, JumpStartsAtTheTypedNumber) {
    struct Case { const char* typed; std::optional<Integer> after; } cases[] = {
        {"8", 7},           {"1", 999},          {"0", -1},          {"999", 998},     {"1000", 999},
        {" 8 ", 7},         {"+8", 7},           {"-5", -6},         {"８", 7},        {"１２", 11},
        {"2.5", 2},         {"3.5", 2},          {"1e2", 99},        {"1.", 999},      {".5e1", 4},
        {"32768", 32767},   {"-32767", -32768},  {"32769", {}},      {"-32768", {}},   {"1e400", {}},
        {"abc", {}},        {"", {}},            {" ", {}},          {"8a", {}},       {"a8", {}},
        {"1e", {}},         {".", {}},           {"-", {}},          {"8 8", {}},      {"0x10", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(JumpStart(c.typed), c.after) << "'" << c.typed << "'";
}

// --- reading a slot ---

CharacterRecord With(const std::function<void(CharacterRecord&)>& change) {
    // Starts from SampleHero, so each case differs from the good file only in the fields that
    // change sets.
    CharacterRecord c = SampleHero();
    change(c);
    return c;
}

TEST(RasetsuSlots, ASlotLoadsWholeOrIsSkipped) {
    // A valid kind-1 frame of 40919 bytes: the cases below load a file at that length and refuse
    // one at 40918.
    const std::string good = Framed(kKindExported);
    struct Case {
        const char* what;
        std::string bytes;
        // The kind expected from the read, which is 0 whenever the slot is not loaded.
        Byte kind;
        SaveRead status;
    } cases[] = {
        {"an export", good, 1, SaveRead::Loaded},
        {"a Rasetsu written back", Framed(kKindRasetsuReturned), 2, SaveRead::Loaded},
        {"a longer file: its first 40919 bytes", good + "tail", 1, SaveRead::Loaded},
        {"a saved game", Framed(kKindSavedGame), 0, SaveRead::KindRefused},
        {"an unknown kind", Framed(3), 0, SaveRead::KindRefused},
        {"kind 255", Framed(255), 0, SaveRead::KindRefused},
        {"another program's file", "MZ" + good.substr(2), 0, SaveRead::Foreign},
        {"the magic in upper case", "OST_SAV_00" + good.substr(10), 0, SaveRead::Foreign},
        {"empty", "", 0, SaveRead::Foreign},
        {"the magic alone", "ost_sav_00", 0, SaveRead::Unreadable},
        {"one byte short", good.substr(0, 40918), 0, SaveRead::Unreadable},
        {"cut in the portrait", good.substr(0, 20000), 0, SaveRead::Unreadable},
        {"a name length past the text", Framed(1, With([](CharacterRecord& c) { c.name.length = 255; })), 1,
         SaveRead::Loaded},
        {"the most money", Framed(1, With([](CharacterRecord& c) { c.money = kMaxLong; })), 1, SaveRead::Loaded},
        {"negative money: no power of it", Framed(1, With([](CharacterRecord& c) { c.money = -1; })), 0,
         SaveRead::Unreadable},
        {"the largest maxHp five times over", Framed(1, With([](CharacterRecord& c) { c.maxHp = 429496729; })), 1,
         SaveRead::Loaded},
        {"a maxHp whose five-fold overflows", Framed(1, With([](CharacterRecord& c) { c.maxHp = 429496730; })), 0,
         SaveRead::Unreadable},
        {"a negative maxHp whose five-fold overflows",
         Framed(1, With([](CharacterRecord& c) { c.maxHp = -429496730; })), 0, SaveRead::Unreadable},
        {"strength and a weapon past the range", Framed(1, With([](CharacterRecord& c) {
             // With strength at the maximum, even a right-hand attack of 1 must count as past the
             // range, so the file is refused.
             c.strength = kMaxLong;
             c.rightHand.attack = 1;
         })),
         0, SaveRead::Unreadable},
        {"statistics at the ends of their ranges, bare-handed", Framed(1, With([](CharacterRecord& c) {
             // Each statistic sits at an end of its range, and no weapon or armour adds to it, so
             // nothing goes out of range and the file loads.
             c.strength = kMaxLong;
             c.stamina = kMaxLong;
             c.speed = 0;
             c.resist = 0;
             c.maxMp = kMaxLong;
             c.hp = kMinLong;
             c.mp = kMaxLong;
             ClearWeapon(c.rightHand);
             ClearWeapon(c.leftHand);
             ClearArmour(c.armour);
         })),
         1, SaveRead::Loaded},
        {"armour that takes evasion past the range", Framed(1, With([](CharacterRecord& c) {
             // With the left hand cleared and speed 0, the right hand's -1 plus the armour's
             // kMinLong falls below the bottom of Long.
             ClearWeapon(c.leftHand);
             c.speed = 0;
             c.rightHand.evasion = -1;
             c.armour.evasion = kMinLong;
         })),
         0, SaveRead::Unreadable},
    };
    TempFolder dir;
    std::filesystem::create_directory(dir / "dat");
    for (const auto& c : cases) {
        // The same slot file is overwritten for each case, so every read sees only that case's
        // bytes.
        WriteAll(dir / "dat/5.dat", c.bytes);
        const RasetsuSlot slot = ReadRasetsuSlot(dir.str(), 5);
        EXPECT_EQ(slot.kind, c.kind) << c.what;
        EXPECT_EQ(slot.status, c.status) << c.what;
        // The hunt's first look at the frame's head passes over exactly the
        // files refused there, and never over one that is offered.
        const bool refusedAtTheHead =
            c.status == SaveRead::Foreign || c.status == SaveRead::KindRefused || c.bytes.size() < 11;
        // Files shorter than 11 bytes have no kind byte at offset 10. So "the magic alone" (10
        // bytes) is refused at the head even though a full read reports it as Unreadable.
        EXPECT_EQ(SlotMayOffer(dir.str(), 5), !refusedAtTheHead) << c.what;
        if (slot.kind != 0) {
            EXPECT_EQ(slot.file.kind, c.kind) << c.what;
            EXPECT_EQ(slot.file.progress, (Progress{4, 5, 0})) << c.what;
            // The kind sits in byte 10, straight after the 10-byte magic.
            EXPECT_EQ(static_cast<Byte>(c.bytes[10]), c.kind) << c.what;
            // What is offered can be fought.
            EXPECT_NO_THROW(MakeRasetsuOpponent(slot.file.character)) << c.what;
        } else {
            EXPECT_FALSE(slot.reason.empty()) << c.what;
            // A refused slot returns a default record, not the fields read before the fault.
            EXPECT_TRUE(slot.file.character == CharacterRecord{}) << c.what;  // nothing half-read
        }
    }
}

TEST(RasetsuSlots, WhatIsNotAPlainSlotFileIsNotRead) {
    TempFolder dir;
    std::filesystem::create_directory(dir / "dat");
    std::filesystem::create_directory(dir / "dat/4.dat");
    // A named pipe with a slot name must be passed over without being read, just like the folder
    // at 4.dat.
    ASSERT_EQ(::mkfifo((dir / "dat/6.dat").c_str(), 0600), 0);
    WriteAll(dir / "dat/0.dat", Framed(1));
    WriteAll(dir / "dat/1000.dat", Framed(1));
    // 5 has no file at all, while 1000 and -1 are not slot numbers even though 1000.dat holds a
    // good frame.
    for (Integer n : {4, 5, 6, 1000, -1}) {
        EXPECT_EQ(ReadRasetsuSlot(dir.str(), n).kind, 0) << n;
        EXPECT_FALSE(SlotMayOffer(dir.str(), n)) << n;
    }
    // Slot 0, which only a Jump reaches, is read like the others.
    EXPECT_EQ(ReadRasetsuSlot(dir.str(), 0).kind, 1);
    EXPECT_TRUE(SlotMayOffer(dir.str(), 0));
    // A game folder that does not exist reports Missing rather than some other failure.
    EXPECT_EQ(ReadRasetsuSlot((dir / "missing"), 5).status, SaveRead::Missing);
}

// --- writing ---

TEST(RasetsuFiles, TheExportIsKindOneInTheProgramFolder) {
    TempFolder dir;
    // The export goes to rak.dat at the top of the game folder as kind 1. The name check below
    // shows no dat folder or temporary is made.
    ASSERT_TRUE(WriteExport(dir.str(), SampleHero(1), Progress{6, 6, 2}));
    EXPECT_TRUE(SameBytes(ReadAll(dir / "rak.dat"), EncodeSaveFile(SaveFile{1, SampleHero(1), {6, 6, 2}})));
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"rak.dat"}));
}

TEST(RasetsuFiles, ADefeatedRasetsuReplacesItsSlotFileAsKindTwo) {
    TempFolder dir;
    // Without dat/ the write fails and does not create the folder.
    EXPECT_FALSE(WriteDefeatedRasetsu(dir.str(), 3, SampleHero(), {1, 2, 0})) << "no dat folder";
    EXPECT_EQ(dir.Names(), std::set<std::string>{}) << "the folder is not created";

    std::filesystem::create_directory(dir / "dat");
    // The older file is longer, so the written file must equal the new frame exactly and keep none
    // of the old tail.
    WriteAll(dir / "dat/3.dat", Framed(1, SampleHero(1)) + std::string(5000, 'z'));  // an older, longer file
    ASSERT_TRUE(WriteDefeatedRasetsu(dir.str(), 3, SampleHero(), {1, 2, 0}));
    const std::string written = ReadAll(dir / "dat/3.dat");
    EXPECT_TRUE(SameBytes(written, EncodeSaveFile(SaveFile{2, SampleHero(), {1, 2, 0}})));
    EXPECT_EQ(static_cast<int>(written[10]), 2);
    std::set<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir / "dat")) left.insert(e.path().filename().string());
    // Only the slot file remains, so no write temporary is left beside it.
    EXPECT_EQ(left, std::set<std::string>{"3.dat"});

    // 1000 and -3 are refused as slot numbers, while slot 0 is written like any other.
    for (Integer n : {1000, -3}) EXPECT_FALSE(WriteDefeatedRasetsu(dir.str(), n, SampleHero(), {})) << n;
    ASSERT_TRUE(WriteDefeatedRasetsu(dir.str(), 0, SampleHero(), {1, 2, 0})) << "slot 0, reached by a Jump";
    EXPECT_TRUE(SameBytes(ReadAll(dir / "dat/0.dat"), EncodeSaveFile(SaveFile{2, SampleHero(), {1, 2, 0}})));
}

TEST(RasetsuFiles, StartUpClearsWhatAKilledWriteLeftInTheSlots) {
    TempFolder dir;
    std::filesystem::create_directory(dir / "dat");
    // Received characters and their backups, as players keep them.
    const std::set<std::string> kept = {"5.dat", "5.dat.AbC123", "95.dat.backup", "95.dat.friend", "5.DAT.AbC123",
                                        "notes.txt.AbC123", "rak.dat.Zz9Zz9"};
    for (const auto& name : kept) WriteAll(dir / ("dat/" + name), "x");
    for (const char* name : {".5.dat.ostrel-write-AbC123", ".999.dat.ostrel-write-x1y2z3"})
        WriteAll(dir / (std::string("dat/") + name), "left by a killed write-back");
    // Only names of the form "." + slot name + ".ostrel-write-" + suffix are removed. Backups,
    // other suffixes and other names stay.
    RemoveStaleWrites(dir.str());
    std::set<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir / "dat")) left.insert(e.path().filename().string());
    EXPECT_EQ(left, kept);
}

// --- rebirth ---

TEST(RasetsuRebirth, ATenthOfEverythingRoundedToEven) {
    CharacterRecord r = SampleHero(1);
    r.money = 12345;  // 1234.5
    r.maxHp = 1005;   // 100.5
    r.hp = 3;
    r.maxMp = 25;     // 2.5
    r.mp = 0;
    r.strength = 35;  // 3.5
    r.stamina = -15;  // -1.5
    r.speed = kMaxLong;
    r.resist = kMinLong;
    // Each number is divided by ten and rounded half to even: 12345 gives 1234, 35 gives 4, -15
    // gives -2, and kMaxLong (214748364.7) gives 214748365.
    const CharacterRecord h = Reborn(r);
    EXPECT_EQ(h.money, 1234);
    EXPECT_EQ(h.maxHp, 100);
    // hp and mp are set to the new maxima (100 and 2), not to a tenth of their old values 3 and 0.
    EXPECT_EQ(h.hp, 100);
    EXPECT_EQ(h.maxMp, 2);
    EXPECT_EQ(h.mp, 2);
    EXPECT_EQ(h.strength, 4);
    EXPECT_EQ(h.stamina, -2);
    EXPECT_EQ(h.speed, 214748365);
    EXPECT_EQ(h.resist, -214748365);
    // The talk line is replaced by a fixed line, and all three pieces of equipment are cleared.
    EXPECT_EQ(TrimLongText(h.talkLine), "「・・・」");
    EXPECT_TRUE(h.rightHand == WeaponRecord{});
    EXPECT_TRUE(h.leftHand == WeaponRecord{});
    EXPECT_TRUE(h.armour == ArmourRecord{});
    // Kept as they were: the name, the face and the spells.
    EXPECT_EQ(h.name, r.name);
    EXPECT_EQ(h.portrait, r.portrait);
    EXPECT_EQ(h.magic, r.magic);
}

TEST(RasetsuRebirth, MoneyAtTheEdges) {
    struct Case { Long money, after; } cases[] = {
        {0, 0}, {5, 0}, {15, 2}, {25, 2}, {kMaxLong, 214748365}, {999999999, 100000000},
    };
    for (const auto& c : cases) {
        // A default record with only money set, so no other field can affect the result.
        CharacterRecord r;
        r.money = c.money;
        EXPECT_EQ(Reborn(r).money, c.after) << c.money;
    }
}

}  // namespace
}  // namespace ostrel
