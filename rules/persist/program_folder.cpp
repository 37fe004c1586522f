/*
 * Builds paths inside the program folder and maps save-slot numbers to their file names and back.
 * It clears the leftovers of interrupted writes from the folder and from each folder directly
 * inside it.
 */
#include "persist/program_folder.h"

#include <dirent.h>
#include <sys/stat.h>

#include <vector>

#include "core/file_writer.h"

namespace ostrel {

std::string ProgramFilePath(const std::string& folder, std::string_view name) {
    std::string path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    return path;
}

std::string SlotFileName(Integer slot) { return std::to_string(slot) + ".dat"; }

Integer SlotOfFileName(std::string_view name) {
    constexpr std::string_view kEnding = ".dat";
    // One to three digits may precede the ending. Example: "12.dat" has length 6, which lies
    // within 5..7.
    if (name.size() <= kEnding.size() || name.size() > kEnding.size() + 3) return 0;
    const std::string_view ending = name.substr(name.size() - kEnding.size());
    for (std::size_t i = 0; i < kEnding.size(); ++i) {
        char c = ending[i];
        // The ending is matched without case, so "3.DAT" is accepted.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kEnding[i]) return 0;
    }
    const std::string_view digits = name.substr(0, name.size() - kEnding.size());
    // A leading zero is refused, so "03.dat" gives 0 and each slot has only one file name.
    if (digits[0] == '0') return 0;
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    // A number that IsSlotNumber refuses also gives 0.
    return IsSlotNumber(n) ? static_cast<Integer>(n) : 0;
}

std::string SlotFilePath(const std::string& folder, Integer slot) {
    // Slot files live in the kSlotFolderName subfolder, not in the folder itself.
    return ProgramFilePath(ProgramFilePath(folder, kSlotFolderName), SlotFileName(slot));
}

void RemoveStaleWrites(const std::string& folder) {
    RemoveWriterLeftovers(folder);
    // The folders in it: the received characters' dat/, the window's
    // screenshots.
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> inside;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        struct stat st {};
        // Flag 0 makes fstatat follow symbolic links, so a link to a folder is cleared as well.
        if (name != "." && name != ".." && ::fstatat(::dirfd(dir), name.c_str(), &st, 0) == 0 && S_ISDIR(st.st_mode))
            inside.push_back(ProgramFilePath(folder, name));
    }
    ::closedir(dir);
    // The folder is closed before any removal, and only one level below it is visited.
    for (const std::string& sub : inside) RemoveWriterLeftovers(sub);
}

}  // namespace ostrel
