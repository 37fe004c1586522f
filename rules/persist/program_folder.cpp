#include "persist/program_folder.h"

#include "core/file_writer.h"

namespace ostrel {

std::string ProgramFilePath(const std::string& folder, std::string_view name) {
    std::string path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    return path;
}

void RemoveStaleWrites(const std::string& folder) {
    for (const char* name : {kSaveFileName, kExportFileName, kReportFileName, kAfterwordFileName})
        RemoveStaleTemporaries(ProgramFilePath(folder, name));
}

}  // namespace ostrel
