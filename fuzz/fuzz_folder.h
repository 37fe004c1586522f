// The folder a fuzz target plays its files in: one per process, on a memory
// file system where there is one, removed when the process ends.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace ostrel::fuzzing {

inline std::string gProcessFolder;

inline const std::string& ProcessFolder(const std::string& target) {
    namespace fs = std::filesystem;
    if (gProcessFolder.empty()) {
        const std::string base = fs::exists("/dev/shm") ? "/dev/shm" : fs::temp_directory_path().string();
        gProcessFolder = base + "/ostrel-" + target + "-fuzz-" + std::to_string(::getpid());
        fs::create_directories(gProcessFolder);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(gProcessFolder, ec);
        });
    }
    return gProcessFolder;
}

}  // namespace ostrel::fuzzing
