#include "persist/master_file.h"

#include <fstream>

namespace ostrel {

Byte CheckMasterFile(const std::string& programFolder) {
    std::string path = programFolder;
    if (!path.empty() && path.back() != '/') path += '/';
    path += "master.txt";
    std::ifstream in(path, std::ios::binary);
    if (!in) return 0;
    // The first line ends at CR or LF; nothing after it is read.
    std::string line;
    char c;
    while (line.size() <= 64 && in.get(c) && c != '\r' && c != '\n') line.push_back(c);
    return line == kTestModeCode ? 1 : 0;
}

}  // namespace ostrel
