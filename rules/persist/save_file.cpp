#include "persist/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/bytes.h"
#include "core/character_file.h"
#include "core/record_bytes.h"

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
    r.status = SaveRead::Loaded;
    r.file = std::move(fresh);
    return r;
}

namespace {
// How reading a file's first bytes failed.
struct HeadFailure {
    SaveRead status = SaveRead::Missing;
    std::string reason;
};

// Reads the first `limit` bytes of a plain file into `bytes`; false with
// `failure` filled when there is nothing to decode. Anything else that
// carries the name (a folder, a pipe, a device) counts as no file: opening
// it neither blocks nor reads without end.
bool ReadHead(const std::string& path, std::size_t limit, std::string& bytes, HeadFailure& failure) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        failure.status = (error == ENOENT || error == ENOTDIR) ? SaveRead::Missing : SaveRead::Inaccessible;
        failure.reason = std::strerror(error);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        failure.status = SaveRead::Missing;
        failure.reason = "not a plain file";
        return false;
    }
    bytes.resize(limit);
    std::size_t got = 0;
    while (got < limit) {
        const ssize_t n = ::read(fd, bytes.data() + got, limit - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            failure.status = SaveRead::Inaccessible;
            failure.reason = std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(got);
    return true;
}

// The magic and the kind.
constexpr std::size_t kFrameHeadBytes = kSaveMagic.size() + 1;
}  // namespace

SaveFileRead ReadSaveFile(const std::string& path, const KindPolicy& accepts) {
    std::string bytes;
    HeadFailure failure;
    if (!ReadHead(path, kSaveFileBytes, bytes, failure)) {
        SaveFileRead r;
        r.status = failure.status;
        r.reason = std::move(failure.reason);
        return r;
    }
    return DecodeSaveFile(bytes, accepts);
}

bool SaveFileHeadAccepted(const std::string& path, const KindPolicy& accepts) {
    std::string head;
    HeadFailure failure;
    if (!ReadHead(path, kFrameHeadBytes, head, failure)) return false;
    return head.size() == kFrameHeadBytes && std::string_view(head).substr(0, kSaveMagic.size()) == kSaveMagic &&
           accepts(static_cast<Byte>(head.back()));
}

}  // namespace ostrel
