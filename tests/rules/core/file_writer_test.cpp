#include "core/file_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "support/file_faults.h"
#include "support/temp_folder.h"

namespace ostrel {
namespace {

using testing::ReadAll;
using testing::TempFolder;
using testing::WriteAll;

TEST(FileWriter, WritesAndReplacesTheWholeFile) {
    TempFolder dir;
    const std::string path = dir / "save.dat";
    ASSERT_TRUE(WriteFileReplacing(path, "first contents"));
    EXPECT_EQ(ReadAll(path), "first contents");
    // A shorter file leaves nothing of the longer one behind it.
    ASSERT_TRUE(WriteFileReplacing(path, std::string("x\0y", 3)));
    EXPECT_EQ(ReadAll(path), std::string("x\0y", 3));
    EXPECT_EQ(dir.Names(), std::set<std::string>{"save.dat"});
}

TEST(FileWriter, AFailedWriteKeepsTheOldFileAndLeavesNothingBehind) {
    struct Case {
        const char* what;
        std::function<std::string(const TempFolder&)> prepare;  // returns the path to write
    } cases[] = {
        {"missing folder", [](const TempFolder& d) { return d / "gone/save.dat"; }},
        {"folder is a file",
         [](const TempFolder& d) {
             WriteAll(d / "plain", "old");
             return d / "plain/save.dat";
         }},
        {"target is a folder",
         [](const TempFolder& d) {
             std::filesystem::create_directory(d / "save.dat");
             return d / "save.dat";
         }},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        WriteAll(dir / "keep.txt", "old");
        const std::string path = c.prepare(dir);
        const auto before = dir.Names();
        FileWrite w = WriteFileReplacing(path, "new contents");
        EXPECT_FALSE(w) << c.what;
        EXPECT_FALSE(w.error.empty()) << c.what;
        EXPECT_EQ(dir.Names(), before) << c.what;
        EXPECT_EQ(ReadAll(dir / "keep.txt"), "old") << c.what;
    }
}

TEST(FileWriter, AFullDiskKeepsTheOldFile) {
    TempFolder dir;
    const std::string path = dir / "save.dat";
    const std::string old(40919, 'o');
    WriteAll(path, old);
    {
        testing::FileSizeLimit full(1000);
        FileWrite w = WriteFileReplacing(path, std::string(40919, 'n'));
        EXPECT_FALSE(w);
    }
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_EQ(dir.Names(), std::set<std::string>{"save.dat"});
}

TEST(FileWriter, TellsItsOwnTemporariesFromOtherFiles) {
    struct Case { const char* name; bool temporary; } cases[] = {
        {"save.dat.AbCdEf", true},  {"save.dat.zzzzzz", true},  {"save.dat.a1B2c3", true},
        {"save.dat", false},        {"save.dat.AbCdE", false},  {"save.dat.AbCdEfG", false},
        {"save.dat.Ab-dEf", false}, {"save.datxAbCdEf", false}, {"rak.dat.AbCdEf", false},
        {"xsave.dat.AbCd", false},  {"save.dat.ÄbCdE", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsTemporaryOf(c.name, "save.dat"), c.temporary) << c.name;
    EXPECT_TRUE(IsTemporaryOf("レポート.txt.qWeRtY", "レポート.txt"));
    EXPECT_FALSE(IsTemporaryOf(".AbCdEf", ""));
}

TEST(FileWriter, RemovesOnlyStaleTemporariesOfItsTarget) {
    TempFolder dir;
    for (const char* name : {"save.dat", "save.dat.AbCdEf", "save.dat.QwErTy", "save.dat.backup1", "rak.dat.AbCdEf"})
        WriteAll(dir / name, "x");
    std::filesystem::create_directory(dir / "save.dat.FoLdEr");
    std::filesystem::create_symlink(dir / "save.dat", dir / "save.dat.LiNkEd");
    EXPECT_EQ(RemoveStaleTemporaries(dir / "save.dat"), 2);
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"save.dat", "save.dat.backup1", "rak.dat.AbCdEf",
                                                  "save.dat.FoLdEr", "save.dat.LiNkEd"}));
    EXPECT_EQ(RemoveStaleTemporaries(dir / "missing/save.dat"), 0);
}

TEST(FileWriter, AWriteClearsTheStaleTemporariesOfItsTarget) {
    TempFolder dir;
    WriteAll(dir / "save.dat.AbCdEf", "left by a killed save");
    ASSERT_TRUE(WriteFileReplacing(dir / "save.dat", "new"));
    EXPECT_EQ(dir.Names(), std::set<std::string>{"save.dat"});
}

}  // namespace
}  // namespace ostrel
