#include "core/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ostrel {

PlainFileHead ReadPlainFileHead(const std::string& path, std::size_t limit, bool wholeOnly) {
    PlainFileHead r;
    auto notPlain = [&r] {
        r.status = PlainRead::NotPlain;
        r.reason = "not a plain file";
        return r;
    };
    // What the name holds is looked at first: a device, a pipe or a socket
    // is never opened (a socket cannot be, and opening a device may do
    // something).
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return notPlain();
    // Non-blocking, so that a pipe put there since opens at once; the
    // descriptor is looked at again before a byte is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        r.status = (error == ENOENT || error == ENOTDIR) ? PlainRead::Missing : PlainRead::Failed;
        r.reason = std::strerror(error);
        return r;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return notPlain();
    }
    r.fileSize = static_cast<std::uintmax_t>(st.st_size);
    if (wholeOnly && r.fileSize > limit) {
        ::close(fd);
        r.status = PlainRead::TooLarge;
        r.reason = "larger than " + std::to_string(limit) + " bytes";
        return r;
    }
    const std::size_t want = r.fileSize < limit ? static_cast<std::size_t>(r.fileSize) : limit;
    r.bytes.resize(want);
    std::size_t got = 0;
    while (got < want) {
        const ssize_t n = ::read(fd, r.bytes.data() + got, want - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            r.status = PlainRead::Failed;
            r.reason = std::strerror(errno);
            r.bytes.clear();
            ::close(fd);
            return r;
        }
        if (n == 0) break;  // the file shrank while it was read
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    r.bytes.resize(got);
    r.status = PlainRead::Read;
    return r;
}

}  // namespace ostrel
