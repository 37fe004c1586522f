#include "core/file_writer.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include "support/file_faults.h"
#include "support/special_files.h"
#include "support/temp_folder.h"

namespace ostrel {
namespace {

using testing::KindAt;
using testing::MakeSpecial;
using testing::NameOf;
using testing::ReadAll;
using testing::Special;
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
    // A replaced file keeps its permissions.
    namespace fs = std::filesystem;
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(WriteFileReplacing(path, "third"));
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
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

// A file the player made read-only stays as it is; one the player may
// write is replaced. (As root, the writer runs as another user: root may
// write anything.)
TEST(FileWriter, AFileThePlayerMadeReadOnlyIsNotReplaced) {
    namespace fs = std::filesystem;
    TempFolder dir;
    fs::permissions(dir.path(), fs::perms::all);
    WriteAll(dir / "locked.dat", "kept");
    WriteAll(dir / "open.dat", "old");
    fs::permissions(dir / "locked.dat", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir / "open.dat", fs::perms::all);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        const bool locked = WriteFileReplacing(dir / "locked.dat", "new").ok;
        const bool open = WriteFileReplacing(dir / "open.dat", "new").ok;
        ::_exit(locked ? 1 : open ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: a read-only file was replaced; 2: a writable one was not; 3: no other user";
    EXPECT_EQ(ReadAll(dir / "locked.dat"), "kept");
    EXPECT_EQ(ReadAll(dir / "open.dat"), "new");
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"locked.dat", "open.dat"}));
}

// A file-size limit set on the game (`ulimit -f`) by someone who does not
// also ignore the signal it raises: the write fails as on a full disk, and
// the process goes on.
TEST(FileWriter, AFileSizeLimitFailsTheWriteAndTheProcessGoesOn) {
    TempFolder dir;
    const std::string path = dir / "save.dat";
    const std::string old(40919, 'o');
    WriteAll(path, old);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 19 * 1024;  // ulimit -f 19
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const FileWrite w = WriteFileReplacing(path, std::string(40919, 'n'));
        ::_exit(w ? 1 : w.error.empty() ? 2 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the write claimed success; 2: it failed without a reason";
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_EQ(dir.Names(), std::set<std::string>{"save.dat"});
}

// The writer's temporary files carry a name no player gives a file: the
// backups and received characters players keep beside the game's files are
// never taken for one.
TEST(FileWriter, TellsItsOwnTemporariesFromEveryOtherFile) {
    struct Case { const char* name; bool temporary; } cases[] = {
        {".save.dat.ostrel-write-AbC123", true},    {".レポート.txt.ostrel-write-zzzzzz", true},
        {".95.dat.ostrel-write-000000", true},      {"save.dat.backup", false},
        {"save.dat.before", false},                 {"rak.dat.friend", false},
        {"95.dat.backup", false},                   {"save.dat.AbCdEf", false},
        {"save.dat.ostrel-write-AbC123", false},    {".save.dat.ostrel-write-AbC12", false},
        {".save.dat.ostrel-write-AbC1234", false},  {".save.dat.ostrel-write-AbC-23", false},
        {".save.dat.ostrel-writeAbC123", false},    {".ostrel-write-AbC123", false},
        {".save.dat.ostrel-write-ÄbC12", false},    {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsWriterTemporary(c.name), c.temporary) << c.name;
}

// What start-up clears: the writer's own leftovers, beside the files and
// beside what a link leads to, and nothing else, whatever its name.
TEST(FileWriter, RemovesItsOwnLeftoversAndNothingElse) {
    TempFolder dir, elsewhere;
    const std::set<std::string> kept = {"save.dat", "save.dat.backup", "save.dat.before", "rak.dat.friend",
                                        "save.dat.AbCdEf", ".save.dat.ostrel-write-AbC12", "notes.txt"};
    for (const auto& name : kept) WriteAll(dir / name, "player's");
    for (const char* name : {".save.dat.ostrel-write-AbC123", ".rak.dat.ostrel-write-x1y2z3"}) WriteAll(dir / name, "left");
    // Named like a leftover, but a folder and a link: never removed.
    std::filesystem::create_directory(dir / ".save.dat.ostrel-write-FoLdEr");
    std::filesystem::create_symlink(dir / "save.dat", dir / ".save.dat.ostrel-write-LiNkEd");
    // A file kept elsewhere through a link.
    std::filesystem::create_symlink(elsewhere / "real.dat", dir / "linked.dat");
    const std::set<std::string> keptElsewhere = {"real.dat", "real.dat.backup", ".other.dat.ostrel-write-Qw3rty"};
    for (const auto& name : keptElsewhere) WriteAll(elsewhere / name, "player's");
    WriteAll(elsewhere / ".real.dat.ostrel-write-Qw3rty", "left");

    EXPECT_EQ(RemoveWriterLeftovers(dir.str()), 3);
    std::set<std::string> expected = kept;
    expected.insert({".save.dat.ostrel-write-FoLdEr", ".save.dat.ostrel-write-LiNkEd", "linked.dat"});
    EXPECT_EQ(dir.Names(), expected);
    EXPECT_EQ(elsewhere.Names(), keptElsewhere);
    for (const auto& name : kept) EXPECT_EQ(ReadAll(dir / name), "player's") << name;
    EXPECT_EQ(RemoveWriterLeftovers(dir / "missing"), 0);
}

// A write touches no file but the one it replaces: the backups a player
// keeps beside it stay as they are.
TEST(FileWriter, AWriteTouchesNoOtherFile) {
    TempFolder dir;
    const std::set<std::string> others = {"save.dat.backup", "save.dat.before", "save.dat.AbCdEf", "rak.dat.friend"};
    for (const auto& name : others) WriteAll(dir / name, "player's " + name);
    ASSERT_TRUE(WriteFileReplacing(dir / "save.dat", "first"));
    ASSERT_TRUE(WriteFileReplacing(dir / "save.dat", "second"));
    std::set<std::string> expected = others;
    expected.insert("save.dat");
    EXPECT_EQ(dir.Names(), expected);
    for (const auto& name : others) EXPECT_EQ(ReadAll(dir / name), "player's " + name) << name;
}

// Every name in a folder with what it holds: its kind, where a link leads,
// a file's bytes.
std::map<std::string, std::string> Snapshot(const TempFolder& dir) { return testing::Snapshot(dir.str()); }

// Only a plain file is replaced, or made where nothing is. A name that holds
// anything else, or a link that leads to anything else or nowhere, is
// refused before a byte is written: nothing in the folder changes.
TEST(FileWriter, OnlyAPlainFileIsReplaced) {
    namespace fs = std::filesystem;
    struct Case {
        std::string what;
        std::function<bool(const TempFolder&)> make;  // makes save.dat; false when the system does not allow it
    };
    std::vector<Case> cases;
    for (Special kind : {Special::Pipe, Special::Socket, Special::Device, Special::Folder}) {
        cases.push_back({std::string("save.dat is ") + NameOf(kind),
                         [kind](const TempFolder& d) { return MakeSpecial(d / "save.dat", kind); }});
        cases.push_back({std::string("save.dat is a link to ") + NameOf(kind), [kind](const TempFolder& d) {
                             fs::create_symlink("thing", d / "save.dat");
                             return MakeSpecial(d / "thing", kind);
                         }});
    }
    cases.push_back({"a link to a link to a pipe", [](const TempFolder& d) {
                         fs::create_symlink("hop", d / "save.dat");
                         fs::create_symlink(d / "pipe", d / "hop");
                         return MakeSpecial(d / "pipe", Special::Pipe);
                     }});
    cases.push_back({"a link to nothing", [](const TempFolder& d) {
                         fs::create_symlink("gone.dat", d / "save.dat");
                         return true;
                     }});
    cases.push_back({"a link to itself", [](const TempFolder& d) {
                         fs::create_symlink("save.dat", d / "save.dat");
                         return true;
                     }});
    for (const Case& c : cases) {
        TempFolder dir;
        WriteAll(dir / "save.dat.backup", "player's");
        if (!c.make(dir)) {
            std::printf("skipped: %s (not allowed here)\n", c.what.c_str());
            continue;
        }
        const auto before = Snapshot(dir);
        const FileWrite w = WriteFileReplacing(dir / "save.dat", "new contents");
        EXPECT_FALSE(w) << c.what;
        EXPECT_FALSE(w.error.empty()) << c.what;
        EXPECT_EQ(Snapshot(dir), before) << c.what;
    }
}

// A link that leads to a plain file (a save kept in a synced folder) is
// followed: that file is replaced, beside itself, keeps its permissions,
// and the link stays a link.
TEST(FileWriter, ALinkToAPlainFileIsFollowedAndStaysALink) {
    namespace fs = std::filesystem;
    TempFolder game, elsewhere;
    WriteAll(elsewhere / "real.dat", "old");
    WriteAll(elsewhere / "other.dat", "old");
    fs::permissions(elsewhere / "real.dat", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(elsewhere / "real.dat", game / "save.dat");
    fs::create_symlink("hop", game / "rak.dat");  // a link to a link, relative
    fs::create_symlink(elsewhere / "other.dat", game / "hop");

    ASSERT_TRUE(WriteFileReplacing(game / "save.dat", "new save"));
    ASSERT_TRUE(WriteFileReplacing(game / "rak.dat", "new export"));
    EXPECT_EQ(KindAt(game / "save.dat"), "link");
    EXPECT_EQ(fs::read_symlink(game / "save.dat"), elsewhere.path() / "real.dat");
    EXPECT_EQ(fs::read_symlink(game / "rak.dat"), "hop");
    EXPECT_EQ(ReadAll(elsewhere / "real.dat"), "new save");
    EXPECT_EQ(ReadAll(elsewhere / "other.dat"), "new export");
    EXPECT_EQ(fs::status(elsewhere / "real.dat").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(game.Names(), (std::set<std::string>{"save.dat", "rak.dat", "hop"}));
    EXPECT_EQ(elsewhere.Names(), (std::set<std::string>{"real.dat", "other.dat"}));
}

// A new file takes the first name that nothing holds, and replaces nothing
// whatever holds a name; with every name taken, or a failure, the folder is
// as it was.
TEST(FileWriter, ANewFileTakesTheFirstFreeNameAndReplacesNothing) {
    namespace fs = std::filesystem;
    TempFolder dir;
    WriteAll(dir / "1.dat", "old");
    fs::create_directory(dir / "2.dat");
    fs::create_symlink("gone.dat", dir / "3.dat");
    ASSERT_TRUE(MakeSpecial(dir / "4.dat", Special::Pipe));
    const std::vector<std::string> names = {"1.dat", "2.dat", "3.dat", "4.dat", "5.dat", "6.dat"};
    auto before = Snapshot(dir);

    const NewFileWrite w = WriteNewFile(dir.str(), std::string("new\0bytes", 9), names);
    ASSERT_TRUE(w) << w.error;
    EXPECT_EQ(w.taken, 4u);
    before["5.dat"] = testing::FileSummary(std::string("new\0bytes", 9));
    EXPECT_EQ(Snapshot(dir), before) << "the file under its name, nothing else changed, no temporary left";

    struct Case {
        const char* what;
        std::string folder;
        std::vector<std::string> names;
        bool allTaken;
    } cases[] = {
        {"every name taken", dir.str(), {"1.dat", "2.dat", "3.dat", "4.dat", "5.dat"}, true},
        {"no name at all", dir.str(), {}, true},
        {"no folder", dir / "gone", {"1.dat"}, false},
        {"a file for a folder", dir / "1.dat", {"1.dat"}, false},
    };
    for (const Case& c : cases) {
        const auto now = Snapshot(dir);
        const NewFileWrite refused = WriteNewFile(c.folder, "more", c.names);
        EXPECT_FALSE(refused) << c.what;
        EXPECT_EQ(refused.allTaken, c.allTaken) << c.what;
        EXPECT_EQ(refused.error.empty(), c.allTaken) << c.what;
        EXPECT_EQ(Snapshot(dir), now) << c.what;
    }
    {
        testing::FileSizeLimit full(4);
        EXPECT_FALSE(WriteNewFile(dir.str(), std::string(100, 'n'), {"7.dat"})) << "a full disk";
    }
    EXPECT_EQ(Snapshot(dir), before) << "a full disk";
}

}  // namespace
}  // namespace ostrel
