// Receiving a character in one step: the check is the hunt's, the copy is
// the file's frame byte for byte under the lowest free number, and a file
// refused leaves the file and dat/ as they were.
#include "persist/receive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <vector>

#include "core/records.h"
#include "persist/rasetsu.h"
#include "persist/save_file.h"
#include "support/sample_hero.h"
#include "support/special_files.h"
#include "support/temp_folder.h"

namespace ostrel {
namespace {

namespace fs = std::filesystem;
using testing::FileSummary;
using testing::KindAt;
using testing::MakeSpecial;
using testing::ReadAll;
using testing::SameBytes;
using testing::SampleHero;
using testing::Snapshot;
using testing::Special;
using testing::TempFolder;
using testing::WriteAll;

// Encodes a save of the given kind and progress. Passing a different p builds a file whose
// position must be refused.
std::string Framed(Byte kind, const CharacterRecord& c = SampleHero(), Progress p = {4, 5, 0}) {
    return EncodeSaveFile(SaveFile{kind, c, p});
}

CharacterRecord With(const std::function<void(CharacterRecord&)>& change) {
    // Starts from SampleHero, so each case differs from a good export only in the fields that
    // change sets.
    CharacterRecord c = SampleHero();
    change(c);
    return c;
}

// Whether the hunt offers slot n, as the Rasetsu page finds slots.
bool HuntOffers(const std::string& folder, Integer n) {
    // A slot counts as offered only when it is listed present, passes the head check and reads
    // with a nonzero kind.
    return SlotsPresent(folder).test(static_cast<std::size_t>(n)) && SlotMayOffer(folder, n) &&
           ReadRasetsuSlot(folder, n).kind != 0;
}

TEST(Receive, AGoodFileTakesTheLowestFreeNumberUnchangedAndTheHuntOffersIt) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string copied;  // what dat/ holds after
    } cases[] = {
        {"an export", Framed(kKindExported), Framed(kKindExported)},
        {"a Rasetsu written back after its defeat", Framed(kKindRasetsuReturned), Framed(kKindRasetsuReturned)},
        {"a longer file: the frame the hunt reads", Framed(kKindExported) + std::string(5000, 't'),
         Framed(kKindExported)},
    };
    // Fresh folders for each case, so dat/ does not exist yet and slot 1 is free.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder game, downloads;
        WriteAll(downloads / "rak.dat", c.bytes);
        // The copy must be exactly the frame: bytes past it in the received file are not carried
        // into dat/.
        const Received r = ReceiveCharacter(game.str(), downloads / "rak.dat");
        ASSERT_EQ(r.result, ReceiveResult::Received) << r.reason;
        EXPECT_EQ(r.slot, 1) << "dat/ is made, and the lowest number taken";
        EXPECT_EQ(r.name, "アルス");
        EXPECT_EQ(ReceiveMessage(r), "『アルス』を 1 番に迎えました。");
        EXPECT_TRUE(SameBytes(ReadAll(game / "dat/1.dat"), c.copied));
        // Only 1.dat exists afterwards, so no temporary is left in dat/.
        EXPECT_EQ(Snapshot(game / "dat"), (std::map<std::string, std::string>{{"1.dat", FileSummary(c.copied)}}));
        EXPECT_TRUE(SameBytes(ReadAll(downloads / "rak.dat"), c.bytes)) << "the file received stays as it was";
        EXPECT_TRUE(HuntOffers(game.str(), 1));
        // The expected kind is taken from byte 10 of the bytes received.
        EXPECT_EQ(ReadRasetsuSlot(game.str(), 1).file,
                  (SaveFile{static_cast<Byte>(c.bytes[10]), SampleHero(), {4, 5, 0}}));
    }
}

TEST(Receive, ANumberIsFreeOnlyWhenNothingHoldsItsName) {
    TempFolder game, downloads;
    fs::create_directory(game / "dat");
    // Numbers 1 to 6 are each held by a different entry, so 7 is the lowest free number.
    WriteAll(game / "dat/1.dat", Framed(kKindExported, SampleHero(1)));
    // The name differs only in case, which still holds number 2.
    WriteAll(game / "dat/2.DAT", "a slot name in capitals");
    fs::create_directory(game / "dat/3.dat");
    ASSERT_TRUE(MakeSpecial(game / "dat/4.dat", Special::Pipe));
    // A link to a missing target still holds its name, even though nothing can be read through it.
    fs::create_symlink("gone.dat", game / "dat/5.dat");
    ASSERT_TRUE(MakeSpecial(game / "dat/6.dat", Special::Socket));
    for (const char* name : {"07.dat", "7.dat.backup", ".7.dat.ostrel-write-AbC123", "rak.dat", "0.dat"})
        WriteAll(game / (std::string("dat/") + name), "a player's file");
    auto before = Snapshot(game / "dat");
    WriteAll(downloads / "rak.dat", Framed(kKindExported));

    const Received r = ReceiveCharacter(game.str(), downloads / "rak.dat");
    ASSERT_EQ(r.result, ReceiveResult::Received) << r.reason;
    EXPECT_EQ(r.slot, 7);
    // Only 7.dat is added; every other entry keeps its summary.
    before["7.dat"] = FileSummary(Framed(kKindExported));
    EXPECT_EQ(Snapshot(game / "dat"), before) << "nothing there is replaced or moved";
    EXPECT_TRUE(HuntOffers(game.str(), 7));
}

TEST(Receive, TheSameCharacterIsNotCopiedTwice) {
    TempFolder game, downloads;
    WriteAll(downloads / "rak.dat", Framed(kKindExported));
    // The first receive takes slot 1 and makes dat/.
    ASSERT_EQ(ReceiveCharacter(game.str(), downloads / "rak.dat").slot, 1);
    const auto once = Snapshot(game / "dat");

    struct Case {
        const char* what;
        std::string bytes;
        Integer slot;
    } cases[] = {
        {"the same file again", Framed(kKindExported), 1},
        {"the same frame with a tail", Framed(kKindExported) + "tail", 1},
    };
    for (const Case& c : cases) {
        WriteAll(downloads / "again.dat", c.bytes);
        const Received r = ReceiveCharacter(game.str(), downloads / "again.dat");
        // A file whose frame matches a slot is reported AlreadyThere even with a tail after the
        // frame, and dat/ does not change.
        EXPECT_EQ(r.result, ReceiveResult::AlreadyThere) << c.what;
        EXPECT_EQ(r.slot, c.slot) << c.what;
        EXPECT_EQ(ReceiveMessage(r), "『アルス』はもう 1 番にいます。") << c.what;
        EXPECT_EQ(Snapshot(game / "dat"), once) << c.what;
    }
    // A slot file received is the same file as its slot.
    EXPECT_EQ(ReceiveCharacter(game.str(), game / "dat/1.dat").result, ReceiveResult::AlreadyThere);

    // Slot 0, which only a Jump reaches, counts too; once a character has
    // been defeated and written back (kind 2) its export is another file.
    TempFolder other;
    fs::create_directory(other / "dat");
    WriteAll(other / "dat/0.dat", Framed(kKindExported));
    WriteAll(other / "dat/1.dat", Framed(kKindRasetsuReturned));
    // 0.dat holds the same kind-1 export, so the match is found at slot 0.
    const Received atZero = ReceiveCharacter(other.str(), downloads / "rak.dat");
    EXPECT_EQ(atZero.result, ReceiveResult::AlreadyThere);
    EXPECT_EQ(atZero.slot, 0);
    fs::remove(other / "dat/0.dat");
    const Received afterDefeat = ReceiveCharacter(other.str(), downloads / "rak.dat");
    EXPECT_EQ(afterDefeat.result, ReceiveResult::Received);
    // The kind-2 file at slot 1 does not match the kind-1 export, and 1 is taken, so 2 is the
    // lowest free number.
    EXPECT_EQ(afterDefeat.slot, 2);
}

// Every refusal: the file is left as it was, dat/ too (or stays missing),
// and the player is told why.
TEST(Receive, ARefusedFileIsLeftWhereItWasAndDatUntouched) {
    const std::string good = Framed(kKindExported);
    auto file = [](std::string bytes) {
        // Returns a maker that writes the given bytes at the path.
        return [bytes](const std::string& path) {
            WriteAll(path, bytes);
            return true;
        };
    };
    // Returns a maker that creates a special entry at the path; it returns false where MakeSpecial
    // cannot create one.
    auto special = [](Special kind) { return [kind](const std::string& path) { return MakeSpecial(path, kind); }; };
    std::string badName = Framed(kKindExported);
    badName[11] = '\xFF';  // the first byte of the name: no character of the code page
    struct Case {
        const char* what;
        std::function<bool(const std::string&)> make;  // false when the system does not allow it
        ReceiveResult result;
    } cases[] = {
        {"an empty file", file(""), ReceiveResult::NotAGameFile},
        {"another program's file", file("MZ" + good.substr(2)), ReceiveResult::NotAGameFile},
        {"the magic in capitals", file("OST_SAV_00" + good.substr(10)), ReceiveResult::NotAGameFile},
        {"the magic alone", file("ost_sav_00"), ReceiveResult::CutShort},
        {"one byte short", file(good.substr(0, good.size() - 1)), ReceiveResult::CutShort},
        {"cut in the portrait", file(good.substr(0, 20000)), ReceiveResult::CutShort},
        {"a saved game", file(Framed(kKindSavedGame)), ReceiveResult::SavedGame},
        {"a kind no game writes", file(Framed(3)), ReceiveResult::UnknownKind},
        {"negative money", file(Framed(1, With([](CharacterRecord& c) { c.money = -1; }))), ReceiveResult::Numbers},
        {"a five-fold HP past the range", file(Framed(1, With([](CharacterRecord& c) { c.maxHp = 429496730; }))),
         ReceiveResult::Numbers},
        {"a position that is no cell", file(Framed(1, SampleHero(), {7, 1, 0})), ReceiveResult::Numbers},
        {"a name the code page cannot hold", file(badName), ReceiveResult::Letters},
        {"a line break in the talk line",
         file(Framed(1, With([](CharacterRecord& c) { c.talkLine = SetLongText("かかって\rこい"); }))),
         ReceiveResult::Letters},
        {"a folder", special(Special::Folder), ReceiveResult::NotAFile},
        {"a pipe", special(Special::Pipe), ReceiveResult::NotAFile},
        {"a socket", special(Special::Socket), ReceiveResult::NotAFile},
        {"a device", special(Special::Device), ReceiveResult::NotAFile},
        {"a link to a pipe",
         [](const std::string& path) {
             fs::create_symlink(path + ".pipe", path);
             return MakeSpecial(path + ".pipe", Special::Pipe);
         },
         ReceiveResult::NotAFile},
        {"nothing", [](const std::string&) { return true; }, ReceiveResult::NotFound},
        {"a link to nothing",
         [](const std::string& path) {
             fs::create_symlink(path + ".gone", path);
             return true;
         },
         ReceiveResult::NotFound},
    };
    std::set<std::string> messages;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Into a game without dat/, and into one whose dat/ holds a slot.
        TempFolder fresh, played, downloads;
        // Each case runs against a game without dat/ and one whose dat/ holds slot 1; neither may
        // change.
        fs::create_directory(played / "dat");
        WriteAll(played / "dat/1.dat", Framed(kKindExported, SampleHero(1)));
        const std::string path = downloads / "rak.dat";
        // A case the system cannot set up is reported and skipped instead of failing.
        if (!c.make(path)) {
            std::printf("skipped: %s (not allowed here)\n", c.what);
            continue;
        }
        // Snapshot of the folder the file came from, so any change to the file or a link's target
        // is caught.
        const auto sent = Snapshot(downloads.str());
        for (const TempFolder* game : {&fresh, &played}) {
            const auto dat = Snapshot(*game / "dat");
            const Received r = ReceiveCharacter(game->str(), path);
            EXPECT_EQ(r.result, c.result) << ReceiveCode(r.result) << ": " << r.reason;
            // No refusal takes a number, so the reported slot stays 0.
            EXPECT_EQ(r.slot, 0);
            EXPECT_EQ(Snapshot(*game / "dat"), dat);
            EXPECT_EQ(Snapshot(downloads.str()), sent);
        }
        messages.insert(ReceiveMessage(ReceiveCharacter(fresh.str(), path)));
    }
    // One sentence for each reason (NotAFile, NotFound, the file's faults).
    EXPECT_EQ(messages.size(), 8u);
    EXPECT_EQ(messages.count(""), 0u);
}

TEST(Receive, AFileThatCannotBeReadIsRefused) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
    TempFolder game, downloads;
    WriteAll(downloads / "rak.dat", Framed(kKindExported));
    ::chmod((downloads / "rak.dat").c_str(), 0);
    // With mode 0 the file cannot be opened for reading, so the result is CannotRead.
    EXPECT_EQ(ReceiveCharacter(game.str(), downloads / "rak.dat").result, ReceiveResult::CannotRead);
    // dat/ is not even created when the file cannot be read.
    EXPECT_EQ(KindAt(game / "dat"), "nothing");
}

// With every number taken (999 hard links to one small file, as cheap as a
// full folder gets), the box says so and nothing is written.
TEST(Receive, AFullDatSaysSo) {
    TempFolder game, downloads;
    fs::create_directory(game / "dat");
    WriteAll(game / "dat/1.dat", "x");
    for (int n = 2; n <= 999; ++n)
        fs::create_hard_link(game / "dat/1.dat", game / ("dat/" + std::to_string(n) + ".dat"));
    WriteAll(downloads / "rak.dat", Framed(kKindExported));
    const std::set<std::string> before = [&] {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(game / "dat")) names.insert(e.path().filename().string());
        return names;
    }();
    ASSERT_EQ(before.size(), 999u);

    const Received full = ReceiveCharacter(game.str(), downloads / "rak.dat");
    EXPECT_EQ(full.result, ReceiveResult::Full);
    EXPECT_EQ(full.slot, 0);
    // The message names the range of numbers, 1～999.
    EXPECT_NE(ReceiveMessage(full).find("1～999"), std::string::npos);
    std::set<std::string> after;
    for (const auto& e : fs::directory_iterator(game / "dat")) after.insert(e.path().filename().string());
    EXPECT_EQ(after, before) << "no file, no temporary left";
    // An existing slot's contents stay as they were.
    EXPECT_EQ(ReadAll(game / "dat/500.dat"), "x");

    // One number given back: the character takes it.
    fs::remove(game / "dat/999.dat");
    // 999 is now the only free number, so the character takes it.
    EXPECT_EQ(ReceiveCharacter(game.str(), downloads / "rak.dat").slot, 999);
}

TEST(Receive, ADatThatIsNoFolderIsAWriteFailure) {
    TempFolder game, downloads;
    WriteAll(game / "dat", "a file named dat");
    WriteAll(downloads / "rak.dat", Framed(kKindExported));
    // A regular file named dat stands where the folder should be. The receive reports CannotWrite
    // and keeps that file.
    const Received r = ReceiveCharacter(game.str(), downloads / "rak.dat");
    EXPECT_EQ(r.result, ReceiveResult::CannotWrite);
    EXPECT_EQ(ReadAll(game / "dat"), "a file named dat");
}

// The check is the hunt's: a file is received exactly when the hunt offers
// it as a slot, over files played heroes left and the save corpus's broken
// ones.
TEST(Receive, TakesExactlyWhatTheHuntOffers) {
    std::vector<fs::path> files;
    // The corpus is read from fuzz/corpus/save_file under OSTREL_SOURCE_DIR and holds both good
    // and broken saves.
    for (const auto& e : fs::directory_iterator(fs::path(OSTREL_SOURCE_DIR) / "fuzz/corpus/save_file"))
        files.push_back(e.path());
    // At least ten files, so a corpus with very few files cannot pass the comparison on too few
    // cases.
    ASSERT_GE(files.size(), 10u);
    for (const fs::path& f : files) {
        SCOPED_TRACE(f.filename().string());
        TempFolder game, hunt;
        fs::create_directory(hunt / "dat");
        // Each corpus file is placed as slot 5 in its own folder to ask the hunt about it.
        fs::copy_file(f, hunt / "dat/5.dat");
        const bool offered = HuntOffers(hunt.str(), 5);
        const Received r = ReceiveCharacter(game.str(), f.string());
        // A file is received exactly when the hunt offers it, and refused otherwise.
        EXPECT_EQ(r.result == ReceiveResult::Received, offered) << ReceiveCode(r.result) << ": " << r.reason;
        if (offered) {
            EXPECT_TRUE(HuntOffers(game.str(), r.slot));
            EXPECT_EQ(ReadRasetsuSlot(game.str(), r.slot).file, ReadRasetsuSlot(hunt.str(), 5).file);
            // The received slot file holds exactly the first kSaveFileBytes of the corpus file.
            EXPECT_TRUE(SameBytes(ReadAll(game / ("dat/" + SlotFileName(r.slot))),
                                  ReadAll(f.string()).substr(0, kSaveFileBytes)));
        }
    }
}

}  // namespace
}  // namespace ostrel
