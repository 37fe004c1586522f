#include "persist/save_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "core/bytes.h"
#include "core/character_file.h"
#include "core/file_reader.h"
#include "core/record_bytes.h"
#include "persist/record_ranges.h"

namespace ostrel {

std::string EncodeSaveFile(const SaveFile& file) {
    ByteWriter out;
    out.Reserve(kSaveFileBytes);
    out.Raw(kSaveMagic);
    out.U8(file.kind);
    WriteCharacterRecord(out, file.character);
    WriteRecord(out, file.progress);
    return out.Take();
}

FileWrite WriteSaveFile(const std::string& path, const SaveFile& file) {
    return WriteFileReplacing(path, EncodeSaveFile(file));
}

KindPolicy SavedGameKinds(bool testMode) {
    return [testMode](Byte kind) { return kind == kKindSavedGame || testMode; };
}

SaveFileRead DecodeSaveFile(std::string_view bytes, const KindPolicy& accepts) {
    SaveFileRead r;
    ByteReader in(bytes);
    const std::string_view magic = in.Raw(kSaveMagic.size());
    if (!in.ok() || magic != kSaveMagic) {
        r.status = SaveRead::Foreign;
        r.reason = "no magic";
        return r;
    }
    const Byte kind = in.U8();
    if (!in.ok()) {
        r.status = SaveRead::Unreadable;
        r.reason = "the file ends before its kind";
        return r;
    }
    r.file.kind = kind;
    if (!accepts(kind)) {
        r.status = SaveRead::KindRefused;
        r.reason = "kind " + std::to_string(kind) + " is not taken here";
        return r;
    }
    // Into a fresh record, so that a short file hands back nothing half-read.
    SaveFile fresh;
    fresh.kind = kind;
    if (!ReadCharacterRecord(in, fresh.character) || !ReadRecord(in, fresh.progress)) {
        r.status = SaveRead::Unreadable;
        r.reason = "the file ends after " + std::to_string(bytes.size()) + " bytes, not " +
                   std::to_string(kSaveFileBytes);
        return r;
    }
    // Whole, but the game must also be able to play what it holds.
    if (RulesCheck check = CheckCarried(fresh); check.fault != RulesFault::None) {
        r.status = SaveRead::Unreadable;
        r.outsideTheRules = check.fault;
        r.reason = std::move(check.reason);
        return r;
    }
    r.status = SaveRead::Loaded;
    r.file = std::move(fresh);
    return r;
}

namespace {
// The magic and the kind.
constexpr std::size_t kFrameHeadBytes = kSaveMagic.size() + 1;
}  // namespace

SaveFileRead ReadSaveFile(const std::string& path, const KindPolicy& accepts, std::string* bytesRead) {
    // A folder, a pipe or a device of that name counts as no file.
    PlainFileHead head = ReadPlainFileHead(path, kSaveFileBytes);
    if (head.status == PlainRead::Read) {
        SaveFileRead read = DecodeSaveFile(head.bytes, accepts);
        if (bytesRead) *bytesRead = std::move(head.bytes);
        return read;
    }
    SaveFileRead failure;
    failure.status = head.status == PlainRead::Failed ? SaveRead::Inaccessible : SaveRead::Missing;
    failure.reason = head.reason;
    return failure;
}

bool SaveFileHeadAccepted(const std::string& path, const KindPolicy& accepts) {
    // Only a look: a file that passes is read whole by ReadSaveFile, which
    // takes plain files alone. Opened without blocking, a pipe, a folder or
    // a device gives no head here either, and a full folder of refused files
    // costs one open, one read and one close each.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    char head[kFrameHeadBytes];
    std::size_t got = 0;
    while (got < kFrameHeadBytes) {
        const ssize_t n = ::read(fd, head + got, kFrameHeadBytes - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return got == kFrameHeadBytes && std::string_view(head, kSaveMagic.size()) == kSaveMagic &&
           accepts(static_cast<Byte>(head[kFrameHeadBytes - 1]));
}

}  // namespace ostrel
