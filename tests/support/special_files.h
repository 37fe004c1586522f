// Names that hold something other than a plain file, made inside a test's
// own folder: a named pipe, a socket, a device node, a folder. The device
// is a node the test makes itself (the null device's numbers), never one of
// the system's.
#pragma once

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "temp_folder.h"  // beside this file, whatever the include path

namespace ostrel::testing {

enum class Special { Pipe, Socket, Device, Folder };

inline const char* NameOf(Special kind) {
    switch (kind) {
        case Special::Pipe: return "a pipe";
        case Special::Socket: return "a socket";
        case Special::Device: return "a device";
        case Special::Folder: return "a folder";
    }
    return "?";
}

// Makes `kind` at `path`; false when the system does not let this process
// (a device node needs the right to make one).
inline bool MakeSpecial(const std::string& path, Special kind) {
    switch (kind) {
        case Special::Pipe: return ::mkfifo(path.c_str(), 0600) == 0;
        case Special::Folder: return ::mkdir(path.c_str(), 0700) == 0;
        case Special::Device: return ::mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
        case Special::Socket: {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            if (path.size() >= sizeof address.sun_path) return false;
            std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (fd < 0) return false;
            const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
            ::close(fd);  // the socket's name stays
            return bound;
        }
    }
    return false;
}

// What the name itself holds (a link is not followed): "file", "link",
// "folder", "pipe", "socket", "device" or "nothing".
inline std::string KindAt(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return "nothing";
    if (S_ISREG(st.st_mode)) return "file";
    if (S_ISLNK(st.st_mode)) return "link";
    if (S_ISDIR(st.st_mode)) return "folder";
    if (S_ISFIFO(st.st_mode)) return "pipe";
    if (S_ISSOCK(st.st_mode)) return "socket";
    return "device";
}

// A file's bytes as a snapshot shows them: short ones whole, long ones by
// their size and a hash, so that a failure never prints 40 KB.
inline std::string FileSummary(const std::string& bytes) {
    if (bytes.size() <= 64) return "file of " + bytes;
    return "file of " + std::to_string(bytes.size()) + " bytes, hash " +
           std::to_string(std::hash<std::string>{}(bytes));
}

// What a folder holds, name by name: the kind of each, where a link leads
// and a file's bytes (FileSummary); {"": "nothing"} when there is no folder.
inline std::map<std::string, std::string> Snapshot(const std::string& folder) {
    std::map<std::string, std::string> names;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return {{"", KindAt(folder)}};
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string path = entry.path().string();
        std::string& what = names[entry.path().filename().string()] = KindAt(path);
        if (what == "link") what += " to " + std::filesystem::read_symlink(path).string();
        if (what == "file") what = FileSummary(ReadAll(path));
    }
    return names;
}

}  // namespace ostrel::testing
