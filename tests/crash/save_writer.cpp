// A writer for the crash test: on each command it forks a process that saves
// for ever, the two saves of SavePair in turn, through the game's own
// SaveGame, until the test kills it. Forking from a game that has already
// started makes each killed writer cheap, so hundreds of kills take seconds.
//
//   ostrel_save_writer FOLDER
//
// Commands on standard input, one reply line each on standard output:
//   save K   fork a saver that starts with save K (0 or 1) -> "saving PID"
//   reap     wait for that saver to end -> "killed SIGNAL" or "exited CODE"
// End of input ends the writer.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "pages/form/form1.h"
#include "pages/persist/save_page.h"
#include "tests/crash/save_pair.h"
#include "tests/support/scripted_host.h"

namespace {

[[noreturn]] void SaveForEver(ostrel::Form1& app, ostrel::testing::ScriptedHost& host, int first) {
    // Never outlive the writer, even if the test is gone.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const ostrel::testing::SavePair pair;
    for (long n = first;; ++n) {
        const int i = static_cast<int>(n % 2);
        if (!ostrel::SaveGame(app, pair.heroes[i], pair.places[i]) || !host.boxes.empty()) ::_exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    using namespace ostrel;
    if (argc != 2) {
        std::fprintf(stderr, "usage: ostrel_save_writer FOLDER\n");
        return 2;
    }
    testing::ScriptedHost host;
    host.folder = argv[1];
    Form1 app(host);
    app.FormLoad(false);

    pid_t saver = -1;
    std::string command;
    while (std::cin >> command) {
        if (command == "save") {
            int first = 0;
            std::cin >> first;
            std::cout.flush();
            saver = ::fork();
            if (saver == 0) SaveForEver(app, host, first);
            std::cout << "saving " << saver << std::endl;
        } else if (command == "reap") {
            int status = 0;
            if (saver <= 0 || ::waitpid(saver, &status, 0) != saver) std::cout << "none" << std::endl;
            else if (WIFSIGNALED(status)) std::cout << "killed " << WTERMSIG(status) << std::endl;
            else std::cout << "exited " << WEXITSTATUS(status) << std::endl;
            saver = -1;
        } else {
            std::cerr << "unknown command " << command << "\n";
            return 2;
        }
    }
    return 0;
}
