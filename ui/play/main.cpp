// ostrel-play: the game with no display, for scripts and tests.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "core/file_writer.h"
#include "ui/play/player.h"
#include "ui/play/replay.h"

namespace {
// The folder of the running program, read from the /proc/self/exe link; when that fails, the
// parent of argv0 made absolute against the current folder.
std::string BinaryFolder(const char* argv0) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(argv0, ec);
    return self.parent_path().string();
}
}  // namespace

int main(int argc, char** argv) {
    // A file-size limit makes a write fail, never ends the game.
    ostrel::IgnoreFileSizeSignal();
    ostrel::Player::Options options;
    options.folder = BinaryFolder(argv[0]);
    std::string replay;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--seed" && i + 1 < argc) {
            char* end = nullptr;
            options.seed = std::strtoull(argv[++i], &end, 10);
            // strtoull stops at the first character that is not a digit, so "12x" leaves end on
            // 'x' and is refused.
            if (*end != '\0') {
                std::cerr << "ostrel-play: --seed takes a whole number\n";
                return 2;
            }
        } else if (arg == "--folder" && i + 1 < argc) {
            options.folder = argv[++i];
        } else if (arg == "--replay" && i + 1 < argc) {
            replay = argv[++i];
        } else {
            std::cerr << "usage: ostrel-play [--seed N] [--folder DIR] [--replay FILE]\n";
            return 2;
        }
    }
    // The recording is opened before the Player is made, so an unreadable file exits with code 2
    // before any game starts.
    std::ifstream recording;
    if (!replay.empty()) {
        recording.open(replay, std::ios::binary);
        if (!recording) {
            std::cerr << "ostrel-play: cannot read " << replay << "\n";
            return 2;
        }
    }
    ostrel::Player player(options, std::cout);
    if (!replay.empty()) {
        // The recorded game first, then commands from the input as usual.
        switch (ostrel::Replay(player, recording, std::cerr)) {
            case ostrel::ReplayEnd::BadLine: return 1;
            case ostrel::ReplayEnd::GameEnded: return 0;
            case ostrel::ReplayEnd::Done: break;
        }
    }
    // Reached with no replay, or after one that ended Done; commands then come from standard input
    // until it ends or the game quits.
    player.Run(std::cin);
    return 0;
}
