#include "persist/master_file.h"

#include "core/file_reader.h"

namespace ostrel {

Byte CheckMasterFile(const std::string& programFolder) {
    std::string path = programFolder;
    if (!path.empty() && path.back() != '/') path += '/';
    path += "master.txt";
    // Only a plain file is read (a pipe of that name would block the start),
    // and only as far as the code and its line end could reach.
    const std::string code = kTestModeCode;
    const PlainFileHead head = ReadPlainFileHead(path, code.size() + 1);
    if (head.status != PlainRead::Read) return 0;
    // The first line ends at CR or LF.
    const std::string line = head.bytes.substr(0, head.bytes.find_first_of("\r\n"));
    return line == code ? 1 : 0;
}

}  // namespace ostrel
