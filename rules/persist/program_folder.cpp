#include "persist/program_folder.h"

#include <filesystem>
#include <system_error>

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
    if (name.size() <= kEnding.size() || name.size() > kEnding.size() + 3) return 0;
    const std::string_view ending = name.substr(name.size() - kEnding.size());
    for (std::size_t i = 0; i < kEnding.size(); ++i) {
        char c = ending[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kEnding[i]) return 0;
    }
    const std::string_view digits = name.substr(0, name.size() - kEnding.size());
    if (digits[0] == '0') return 0;
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return IsSlotNumber(n) ? static_cast<Integer>(n) : 0;
}

std::string SlotFilePath(const std::string& folder, Integer slot) {
    return ProgramFilePath(ProgramFilePath(folder, kSlotFolderName), SlotFileName(slot));
}

void RemoveStaleWrites(const std::string& folder) {
    for (const char* name : {kSaveFileName, kExportFileName, kReportFileName, kAfterwordFileName})
        RemoveStaleTemporaries(ProgramFilePath(folder, name));
    // A defeated character written back into its slot: one look at the
    // folder finds the leftovers of every slot.
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(fs::path(ProgramFilePath(folder, kSlotFolderName)), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code kindError;
        if (it->is_symlink(kindError) || !it->is_regular_file(kindError)) continue;
        const std::string name = it->path().filename().string();
        if (name.size() <= 7) continue;
        const std::string target = name.substr(0, name.size() - 7);
        // Only the exact name the game writes: "95.dat", never "95.DAT".
        const Integer slot = SlotOfFileName(target);
        if (slot == 0 || target != SlotFileName(slot) || !IsTemporaryOf(name, target)) continue;
        std::error_code removeError;
        fs::remove(it->path(), removeError);
    }
}

}  // namespace ostrel
