// Kills a process that is saving, again and again at random moments: every
// time, the folder must hold a save.dat that loads and is either the save
// before or the save being written, and the next start must leave no file
// the killed save left behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "pages/form/form1.h"
#include "persist/program_folder.h"
#include "persist/report.h"
#include "persist/save_file.h"
#include "tests/crash/save_pair.h"
#include "tests/support/scripted_host.h"
#include "tests/support/temp_folder.h"

extern char** environ;

namespace ostrel {
namespace {

using testing::ReadAll;
using testing::SavePair;
using testing::TempFolder;

// The writer program, serving one folder: it forks the savers the test kills.
class WriterProcess {
public:
    explicit WriterProcess(const std::string& folder) {
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0) return;
        if (::pipe2(out, O_CLOEXEC) != 0) {
            ::close(in[0]);
            ::close(in[1]);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        std::string program = OSTREL_SAVE_WRITER;
        char* argv[] = {program.data(), const_cast<char*>(folder.c_str()), nullptr};
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        to_ = in[1];
        from_ = out[0];
    }
    ~WriterProcess() {
        if (to_ >= 0) ::close(to_);  // end of input ends the writer
        if (from_ >= 0) ::close(from_);
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    }
    WriterProcess(const WriterProcess&) = delete;
    WriterProcess& operator=(const WriterProcess&) = delete;

    // Sends one command; its reply line, or "" when none came within ten
    // seconds.
    std::string Ask(const std::string& command) {
        const std::string line = command + "\n";
        if (pid_ <= 0 || ::write(to_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return "";
        std::string reply;
        char c = 0;
        pollfd ready{from_, POLLIN, 0};
        while (::poll(&ready, 1, 10000) == 1 && ::read(from_, &c, 1) == 1) {
            if (c == '\n') return reply;
            reply += c;
        }
        return "";
    }

private:
    pid_t pid_ = -1;
    int to_ = -1;
    int from_ = -1;
};

TEST(Crash, AKilledSaveLeavesTheOldSaveOrTheNewOne) {
    // Four folders, each with its writer; in every round each writer's saver
    // is killed at its own random moment, then every folder is checked here.
    constexpr int kFolders = 4;
    constexpr int kRounds = 50;
    const SavePair pair;
    std::string saves[2], reports[2];
    for (int i = 0; i < 2; ++i) {
        saves[i] = EncodeSaveFile(SaveFile{kKindSavedGame, pair.heroes[i], pair.places[i]});
        reports[i] = ReportFileBytes(pair.heroes[i], pair.places[i]);
    }
    const std::set<std::string> files = {kSaveFileName, kReportFileName};

    TempFolder dirs[kFolders];
    int inPlace[kFolders];  // the save each folder holds
    std::vector<std::unique_ptr<WriterProcess>> writers;
    for (int f = 0; f < kFolders; ++f) {
        ASSERT_TRUE(WriteSaveFile(dirs[f] / kSaveFileName, SaveFile{kKindSavedGame, pair.heroes[0], pair.places[0]}));
        ASSERT_TRUE(WriteReport(dirs[f].str(), pair.heroes[0], pair.places[0]));
        inPlace[f] = 0;
        writers.push_back(std::make_unique<WriterProcess>(dirs[f].str()));
    }

    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicroseconds(0, 12000);
    int kept = 0, replaced = 0;  // kills that found the old save, or the new one, in place
    int leftovers = 0;           // kills that left a temporary file for the next start to clear

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
        // Each saver starts with the save its folder does not hold yet.
        pid_t savers[kFolders];
        for (int f = 0; f < kFolders; ++f) {
            const std::string reply = writers[f]->Ask("save " + std::to_string(1 - inPlace[f]));
            savers[f] = reply.rfind("saving ", 0) == 0 ? std::stoi(reply.substr(7)) : -1;
        }
        // ... and is killed at its own random moment.
        int delays[kFolders];
        for (int& d : delays) d = delayMicroseconds(random);
        const auto t0 = std::chrono::steady_clock::now();
        for (int n = 0; n < kFolders; ++n) {
            const int f = static_cast<int>(std::min_element(delays, delays + kFolders) - delays);
            std::this_thread::sleep_until(t0 + std::chrono::microseconds(delays[f]));
            if (savers[f] > 0) ::kill(savers[f], SIGKILL);
            delays[f] = std::numeric_limits<int>::max();
        }
        for (int f = 0; f < kFolders; ++f) {
            ASSERT_GT(savers[f], 0) << "no saver started";
            ASSERT_EQ(writers[f]->Ask("reap"), "killed " + std::to_string(SIGKILL)) << "the saver stopped by itself";
        }

        for (int f = 0; f < kFolders; ++f) {
            const TempFolder& dir = dirs[f];
            // The folder as the kill left it: the old save or the new one, whole.
            const std::string save = ReadAll(dir / kSaveFileName);
            const int which = save == saves[0] ? 0 : save == saves[1] ? 1 : -1;
            ASSERT_NE(which, -1) << "save.dat is neither save: " << save.size() << " bytes";
            ++(which == inPlace[f] ? kept : replaced);
            inPlace[f] = which;
            const std::string report = ReadAll(dir / kReportFileName);
            ASSERT_TRUE(report == reports[0] || report == reports[1]) << "the report is torn";
            if (dir.Names() != files) ++leftovers;

            // The next start clears what the kill left, and "Continue" loads.
            testing::ScriptedHost host;
            host.folder = dir.str();
            Form1 next(host);
            next.FormLoad(false);
            ASSERT_EQ(dir.Names(), files);
            next.Dispatch("ComTitle2", Event::Click);
            ASSERT_TRUE(host.boxes.empty());
            ASSERT_TRUE(next.game.hero == pair.heroes[which]);
            ASSERT_EQ(next.game.heroProgress, pair.places[which]);
        }
    }
    // Kills landed both before and after the new save was in place.
    EXPECT_GT(kept, 0);
    EXPECT_GT(replaced, 0);
    std::printf("%d kills: the old save kept %d times, the new one in place %d times; %d left a temporary that "
                "start-up removed\n",
                kFolders * kRounds, kept, replaced, leftovers);
}

}  // namespace
}  // namespace ostrel
