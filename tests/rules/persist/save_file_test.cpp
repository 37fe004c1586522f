/*
 * Tests how a save file is framed and read. EncodeSaveFile writes 40919 bytes: the 10-byte magic
 * "ost_sav_00", one kind byte, the 40905-byte encoded record and three progress bytes, so
 * Progress{2,3,1} ends the file with 02 03 01. DecodeSaveFile looks at the magic, then at the kind
 * through the caller's KindPolicy, then at the length and the record. It reports the first failure
 * as a SaveRead status with a reason. ReadSaveFile does the same from a path, SaveFileHeadAccepted
 * reads only the magic and the kind, and WriteSaveFile replaces a file with the framed bytes.
 */
#include "persist/save_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "core/character_file.h"
#include "support/sample_hero.h"
#include "support/temp_folder.h"

namespace ostrel {
namespace {

using testing::SampleHero;
using testing::TempFolder;
using testing::WriteAll;

// Every test here starts from this file. The kind defaults to a saved game, whose kind byte the
// framing test shows to be 0.
SaveFile Sample(Byte kind = kKindSavedGame) { return SaveFile{kind, SampleHero(), Progress{2, 3, 1}}; }

TEST(SaveFile, FramingOfASavedGame) {
    const SaveFile file = Sample();
    const std::string b = EncodeSaveFile(file);
    // 10 magic bytes, 1 kind byte, 40905 record bytes and 3 progress bytes: 11 + 40905 + 3 =
    // 40919.
    ASSERT_EQ(b.size(), 40919u);
    EXPECT_EQ(b.substr(0, 10), "ost_sav_00");
    EXPECT_EQ(b[10], '\0');
    EXPECT_TRUE(testing::SameBytes(b.substr(11, 40905), EncodeCharacterRecord(file.character)));
    EXPECT_EQ(b.substr(40916), std::string("\x02\x03\x01", 3));
    // An export differs from a saved game only in its kind byte, which is 1.
    EXPECT_EQ(static_cast<unsigned char>(EncodeSaveFile(Sample(kKindExported))[10]), 1);
}

TEST(SaveFile, DecodesWhatItEncodes) {
    for (Byte kind : {kKindSavedGame, kKindExported, kKindRasetsuReturned}) {
        const SaveFile file = Sample(kind);
        // The policy takes every kind, so each of the three kinds must load and then encode again
        // to the same bytes.
        SaveFileRead r = DecodeSaveFile(EncodeSaveFile(file), [](Byte) { return true; });
        ASSERT_EQ(r.status, SaveRead::Loaded) << int(kind);
        EXPECT_TRUE(r.file == file);
        EXPECT_TRUE(testing::SameBytes(EncodeSaveFile(r.file), EncodeSaveFile(file)));
    }
}

TEST(SaveFile, DecodingEdgeCases) {
    const std::string good = EncodeSaveFile(Sample());
    // withKind patches byte 10 only, and withMagic replaces the first ten bytes and keeps the
    // rest.
    auto withKind = [&](Byte kind) {
        std::string b = good;
        b[10] = static_cast<char>(kind);
        return b;
    };
    auto withMagic = [&](const char* magic) { return std::string(magic) + good.substr(10); };
    struct Case {
        const char* what;
        std::string bytes;
        bool testMode;
        SaveRead status;
    } cases[] = {
        {"a saved game", good, false, SaveRead::Loaded},
        {"a saved game in test mode", good, true, SaveRead::Loaded},
        {"a longer file: its first 40919 bytes", good + "tail of an older file", false, SaveRead::Loaded},
        {"magic in upper case", withMagic("OST_SAV_00"), false, SaveRead::Foreign},
        {"one letter of the magic in upper case", withMagic("ost_Sav_00"), true, SaveRead::Foreign},
        {"another version", withMagic("ost_sav_01"), false, SaveRead::Foreign},
        {"empty", "", false, SaveRead::Foreign},
        {"shorter than the magic", "ost_sav", false, SaveRead::Foreign},
        {"the magic alone", "ost_sav_00", false, SaveRead::Unreadable},
        {"the magic and the kind", good.substr(0, 11), false, SaveRead::Unreadable},
        {"half a record", good.substr(0, 20000), false, SaveRead::Unreadable},
        {"one byte short", good.substr(0, 40918), false, SaveRead::Unreadable},
        {"an export", withKind(1), false, SaveRead::KindRefused},
        {"an export in test mode", withKind(1), true, SaveRead::Loaded},
        {"a returned Rasetsu", withKind(2), false, SaveRead::KindRefused},
        {"a returned Rasetsu in test mode", withKind(2), true, SaveRead::Loaded},
        {"an unknown kind", withKind(7), false, SaveRead::KindRefused},
        // The kind is looked at before the record: a short export is refused,
        // not unreadable.
        {"a short export", withKind(1).substr(0, 100), false, SaveRead::KindRefused},
    };
    // SavedGameKinds(false) takes only saved games, and in test mode kinds 1 and 2 load as well.
    // The magic is compared case-sensitively, and any difference in it makes the file Foreign, as
    // does anything shorter than the magic. With the right magic, a missing kind or a short record
    // makes the file Unreadable, and bytes past 40919 are ignored.
    for (const auto& c : cases) {
        SaveFileRead r = DecodeSaveFile(c.bytes, SavedGameKinds(c.testMode));
        EXPECT_EQ(r.status, c.status) << c.what;
        if (r.status == SaveRead::Loaded) {
            // Every case that loads is the sample, whatever the test mode or any trailing tail.
            EXPECT_TRUE(r.file.character == SampleHero()) << c.what;
            EXPECT_EQ(r.file.progress, (Progress{2, 3, 1})) << c.what;
        } else {
            EXPECT_FALSE(r.reason.empty()) << c.what;
            // A refused read also hands back a default record.
            EXPECT_TRUE(r.file.character == CharacterRecord{}) << c.what;  // nothing half-read
        }
    }
}

TEST(SaveFile, TheKindPolicyIsTheCallers) {
    // A reader of the exchanged character files takes every kind but a saved game.
    KindPolicy characters = [](Byte kind) { return kind != kKindSavedGame; };
    // This policy refuses kind 0 and loads an export, and the export keeps its kind byte.
    EXPECT_EQ(DecodeSaveFile(EncodeSaveFile(Sample(kKindSavedGame)), characters).status, SaveRead::KindRefused);
    SaveFileRead r = DecodeSaveFile(EncodeSaveFile(Sample(kKindExported)), characters);
    EXPECT_EQ(r.status, SaveRead::Loaded);
    EXPECT_EQ(r.file.kind, kKindExported);
}

TEST(SaveFile, ReadsFilesAndOnlyPlainFiles) {
    TempFolder dir;
    const std::string good = EncodeSaveFile(Sample());
    WriteAll(dir / "save.dat", good);
    WriteAll(dir / "long.dat", good + std::string(100000, 'x'));
    WriteAll(dir / "short.dat", good.substr(0, 40000));
    std::filesystem::create_directory(dir / "folder.dat");
    ASSERT_EQ(::mkfifo((dir / "pipe.dat").c_str(), 0600), 0);  // opening it must not wait for a writer
    std::filesystem::create_symlink(dir / "save.dat", dir / "link.dat");
    std::filesystem::create_symlink(dir / "nowhere", dir / "dangling.dat");
    std::filesystem::create_symlink(dir / "loop.dat", dir / "loop.dat");  // there, but cannot be opened
    struct Case { const char* name; SaveRead status; } cases[] = {
        {"save.dat", SaveRead::Loaded},       {"long.dat", SaveRead::Loaded},
        {"link.dat", SaveRead::Loaded},       {"short.dat", SaveRead::Unreadable},
        {"missing.dat", SaveRead::Missing},   {"dangling.dat", SaveRead::Missing},
        {"folder.dat", SaveRead::Missing},    {"pipe.dat", SaveRead::Missing},
        {"save.dat/x", SaveRead::Missing},    {"loop.dat", SaveRead::Inaccessible},
    };
    // Only regular files are read, either directly or through a symlink. A folder, a pipe, a
    // dangling link and a path through a file all count as Missing. A link to itself exists but
    // cannot be opened, so it is Inaccessible. A short file is found but Unreadable, and a long
    // one loads from its first 40919 bytes.
    for (const auto& c : cases) {
        SaveFileRead r = ReadSaveFile(dir / c.name, SavedGameKinds(false));
        EXPECT_EQ(r.status, c.status) << c.name;
        if (r.status == SaveRead::Loaded) {
            EXPECT_TRUE(r.file == Sample()) << c.name;
        }
    }
}

// The first look of a search over many files: only the magic and the kind
// are read, and a file it passes over is one ReadSaveFile would not load.
TEST(SaveFile, TheHeadTellsWhatCannotLoad) {
    TempFolder dir;
    const std::string good = EncodeSaveFile(Sample());
    WriteAll(dir / "save.dat", good);
    WriteAll(dir / "export.dat", EncodeSaveFile(Sample(kKindExported)));
    WriteAll(dir / "short.dat", good.substr(0, 40000));
    WriteAll(dir / "head.dat", good.substr(0, 11));
    WriteAll(dir / "magic.dat", good.substr(0, 10));
    WriteAll(dir / "upper.dat", "OST_SAV_00" + good.substr(10));
    WriteAll(dir / "empty.dat", "");
    std::filesystem::create_directory(dir / "folder.dat");
    ASSERT_EQ(::mkfifo((dir / "pipe.dat").c_str(), 0600), 0);
    std::filesystem::create_symlink(dir / "loop.dat", dir / "loop.dat");
    struct Case {
        const char* name;
        bool accepted;
    } cases[] = {
        {"save.dat", true},     {"short.dat", true},    {"head.dat", true},     {"export.dat", false},
        {"magic.dat", false},   {"upper.dat", false},   {"empty.dat", false},   {"missing.dat", false},
        {"folder.dat", false},  {"pipe.dat", false},    {"loop.dat", false},    {"save.dat/x", false},
    };
    // head.dat, which holds only the magic and the kind, and short.dat both pass the head check
    // even though a full read finds them Unreadable. A file may therefore pass the head check and
    // still fail to load, but every file the check rejects is shown here to fail the full read
    // too.
    for (const auto& c : cases) {
        EXPECT_EQ(SaveFileHeadAccepted(dir / c.name, SavedGameKinds(false)), c.accepted) << c.name;
        if (!c.accepted) {
            EXPECT_NE(ReadSaveFile(dir / c.name, SavedGameKinds(false)).status, SaveRead::Loaded) << c.name;
        }
    }
    // The kinds are the caller's.
    EXPECT_TRUE(SaveFileHeadAccepted(dir / "export.dat", [](Byte kind) { return kind == kKindExported; }));
    // The same saved game fails a policy that takes only exports.
    EXPECT_FALSE(SaveFileHeadAccepted(dir / "save.dat", [](Byte kind) { return kind == kKindExported; }));
}

TEST(SaveFile, WritesExactlyTheFramedFile) {
    TempFolder dir;
    WriteAll(dir / "save.dat", std::string(50000, 'o'));  // an older, longer file
    ASSERT_TRUE(WriteSaveFile(dir / "save.dat", Sample()));
    // Byte-for-byte equality shows that the older 50000 bytes were cut down to the 40919 of the
    // new file.
    EXPECT_TRUE(testing::SameBytes(testing::ReadAll(dir / "save.dat"), EncodeSaveFile(Sample())));
}

}  // namespace
}  // namespace ostrel
