#include "core/file_writer.h"

#include <QSaveFile>
#include <QString>
#include <filesystem>
#include <system_error>

namespace ostrel {

namespace {
bool IsAsciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
}  // namespace

bool IsTemporaryOf(std::string_view name, std::string_view target) {
    if (target.empty() || name.size() != target.size() + 7) return false;
    if (name.substr(0, target.size()) != target || name[target.size()] != '.') return false;
    for (char c : name.substr(target.size() + 1))
        if (!IsAsciiAlnum(c)) return false;
    return true;
}

int RemoveStaleTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    const std::string name = target.filename().string();
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    int removed = 0;
    for (; !ec && it != end; it.increment(ec)) {
        // Only plain files: never a folder, and never what a link points to.
        std::error_code kindError;
        if (it->is_symlink(kindError) || !it->is_regular_file(kindError)) continue;
        if (!IsTemporaryOf(it->path().filename().string(), name)) continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

FileWrite WriteFileReplacing(const std::string& path, std::string_view bytes) {
    RemoveStaleTemporaries(path);
    QSaveFile file(QString::fromStdString(path));
    // Never fall back to writing over the old file in place.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return {false, "cannot open " + path + ": " + file.errorString().toStdString()};
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size) {
        std::string error = "cannot write " + path + ": " + file.errorString().toStdString();
        file.cancelWriting();
        return {false, error};
    }
    if (!file.commit()) return {false, "cannot replace " + path + ": " + file.errorString().toStdString()};
    return {true, {}};
}

}  // namespace ostrel
