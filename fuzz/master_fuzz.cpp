// The bytes of the input as master.txt in the program folder. Test mode is
// on exactly when the file's first line (up to CR or LF) is the code. An
// input that begins with 0xFE puts a folder of that name there instead,
// one with 0xFD a named pipe: neither is read, and neither blocks.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz/fuzz_folder.h"
#include "persist/master_file.h"

namespace {
namespace fs = std::filesystem;

const std::string& ProgramFolder() { return ostrel::fuzzing::ProcessFolder("master"); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string& folder = ProgramFolder();
    const fs::path master = fs::path(folder) / "master.txt";
    std::error_code ec;
    fs::remove_all(master, ec);
    bool plain = true;
    if (size > 0 && data[0] == 0xFE) {
        fs::create_directory(master, ec);
        plain = false;
    } else if (size > 0 && data[0] == 0xFD) {
        if (::mkfifo(master.c_str(), 0600) != 0) std::abort();
        plain = false;
    } else {
        std::ofstream(master, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(size));
    }
    const std::string_view line = bytes.substr(0, bytes.find_first_of("\r\n"));
    const ostrel::Byte expected = plain && line == ostrel::kTestModeCode ? 1 : 0;
    if (ostrel::CheckMasterFile(folder) != expected) {
        std::fprintf(stderr, "master_fuzz: test mode %d for a file that should give %d\n", !expected, expected);
        std::abort();
    }
    return 0;
}
