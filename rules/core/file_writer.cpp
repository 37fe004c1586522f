#include "core/file_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace ostrel {

namespace {

// The writer's mark in the names of its temporary files.
constexpr std::string_view kMarker = ".ostrel-write-";
constexpr std::size_t kSuffixLength = 6;
constexpr std::string_view kSuffixLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool IsAsciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

std::string Reason(const std::string& what, const std::string& path, int error) {
    return what + " " + path + ": " + std::strerror(error);
}

// The name of the file a temporary file of the writer was to replace, or
// nothing when `name` is not one.
std::optional<std::string_view> TemporaryTarget(std::string_view name) {
    if (name.size() < 2 + kMarker.size() + kSuffixLength || name[0] != '.') return std::nullopt;
    const std::size_t suffixAt = name.size() - kSuffixLength;
    const std::size_t markerAt = suffixAt - kMarker.size();
    if (name.substr(markerAt, kMarker.size()) != kMarker) return std::nullopt;
    for (char c : name.substr(suffixAt))
        if (!IsAsciiAlnum(c)) return std::nullopt;
    return name.substr(1, markerAt - 1);
}

std::string TemporaryName(const std::string& target) {
    unsigned char random[kSuffixLength];
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        // No random source: the clock and the process still make the name
        // rare, and a name that is taken is tried again.
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        std::uint64_t mix = static_cast<std::uint64_t>(now.tv_nsec) * 0x9E3779B97F4A7C15ULL ^
                            static_cast<std::uint64_t>(::getpid()) << 32;
        for (unsigned char& r : random) {
            r = static_cast<unsigned char>(mix);
            mix = mix >> 8 | mix << 56;
        }
    }
    std::string name = "." + target + std::string(kMarker);
    for (unsigned char r : random) name += kSuffixLetters[r % kSuffixLetters.size()];
    return name;
}

// A descriptor, closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now; a failed close may mean the bytes never reached the disk.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// A path's folder and name: "a/b/save.dat" is "a/b" and "save.dat"; a bare
// name is in the current folder.
void Split(const std::string& path, std::string& folder, std::string& name) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        folder = ".";
        name = path;
    } else {
        folder = slash == 0 ? "/" : path.substr(0, slash);
        name = path.substr(slash + 1);
    }
}

// The final path of a link that leads to a plain file, or nothing.
std::optional<std::string> PlainFileBehindLink(const std::string& link, struct stat& target) {
    if (::stat(link.c_str(), &target) != 0 || !S_ISREG(target.st_mode)) return std::nullopt;
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(link.c_str(), nullptr), &std::free);
    if (!real) return std::nullopt;
    return std::string(real.get());
}

// Where a write goes: the folder and name of the plain file it replaces, or
// of the file it makes where nothing is.
struct Destination {
    std::string folder;
    std::string name;
    bool exists = false;
    mode_t mode = 0;  // the permissions of the file replaced
};

// The destination of a write of `path`; or why there is none: the name is
// held by something that is not a plain file, or is a link that does not
// lead to one.
std::optional<Destination> FindDestination(const std::string& path, std::string& error) {
    Destination d;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        const int e = errno;
        if (e != ENOENT) {
            error = Reason("cannot look at", path, e);
            return std::nullopt;
        }
        Split(path, d.folder, d.name);
    } else if (S_ISREG(st.st_mode)) {
        Split(path, d.folder, d.name);
        d.exists = true;
        d.mode = st.st_mode;
    } else if (S_ISLNK(st.st_mode)) {
        struct stat target {};
        const auto real = PlainFileBehindLink(path, target);
        if (!real) {
            error = path + ": a link that does not lead to a plain file";
            return std::nullopt;
        }
        Split(*real, d.folder, d.name);
        d.exists = true;
        d.mode = target.st_mode;
    } else {
        error = path + ": not a plain file";
        return std::nullopt;
    }
    if (d.name.empty() || d.name == "." || d.name == "..") {
        error = path + ": not a file name";
        return std::nullopt;
    }
    return d;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The names in a folder, or none when it cannot be read.
std::vector<std::string> NamesIn(DIR* dir) {
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name = e->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    return names;
}

// Removes the plain files of `folder` that `leftover` picks; how many.
template <class Pick>
int RemovePlainFiles(const std::string& folder, Pick leftover) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    const std::vector<std::string> names = NamesIn(dir);
    const int fd = ::dirfd(dir);
    int removed = 0;
    for (const std::string& name : names) {
        if (!leftover(name)) continue;
        struct stat st {};
        // Never a folder, and never what a link leads to.
        if (::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlinkat(fd, name.c_str(), 0) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

}  // namespace

bool IsWriterTemporary(std::string_view name) { return TemporaryTarget(name).has_value(); }

int RemoveWriterLeftovers(const std::string& folder) {
    int removed = RemovePlainFiles(folder, [](const std::string& name) { return IsWriterTemporary(name); });
    // A file written through a link was written beside the file the link
    // leads to.
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return removed;
    const std::vector<std::string> names = NamesIn(dir);
    const int fd = ::dirfd(dir);
    std::vector<std::string> links;
    for (const std::string& name : names) {
        struct stat st {};
        if (::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) links.push_back(name);
    }
    ::closedir(dir);
    for (const std::string& link : links) {
        struct stat target {};
        const auto real = PlainFileBehindLink(folder + "/" + link, target);
        if (!real) continue;
        std::string realFolder, realName;
        Split(*real, realFolder, realName);
        removed += RemovePlainFiles(realFolder, [&](const std::string& name) { return TemporaryTarget(name) == realName; });
    }
    return removed;
}

void IgnoreFileSizeSignal() {
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) != 0) return;
    if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) return;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

namespace {
// Writes `bytes` whole into a new temporary file of the writer beside
// `target` in the open folder `folder` (at `folderPath`), with `mode` when
// it is a file's being replaced, synced and closed: its name, or nothing and
// `error` (no temporary is left then).
std::optional<std::string> WriteTemporary(int folder, const std::string& folderPath, const std::string& target,
                                          std::string_view bytes, std::optional<mode_t> mode, std::string& error) {
    const std::string shown = folderPath + "/" + target;
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = TemporaryName(target);
        fd = ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = Reason("cannot make a temporary file in", folderPath, errno);
        return std::nullopt;
    }
    // From here on, a failure removes the temporary file.
    const auto fail = [&](const char* what) {
        error = Reason(what, shown, errno);
        ::unlinkat(folder, temporary.c_str(), 0);
        return std::nullopt;
    };
    Descriptor file(fd);
    if (mode) ::fchmod(fd, *mode & 07777);
    if (!WriteAll(fd, bytes)) return fail("cannot write");
    if (::fsync(fd) != 0) return fail("cannot sync");
    if (!file.Close()) return fail("cannot close");
    return temporary;
}
}  // namespace

FileWrite WriteFileReplacing(const std::string& path, std::string_view bytes) {
    IgnoreFileSizeSignal();
    std::string error;
    const auto d = FindDestination(path, error);
    if (!d) return {false, error};
    // A file the player made read-only is not replaced.
    if (d->exists && ::faccessat(AT_FDCWD, (d->folder + "/" + d->name).c_str(), W_OK, AT_EACCESS) != 0)
        return {false, Reason("cannot write", path, errno)};
    Descriptor folder(::open(d->folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0) return {false, Reason("cannot open the folder", d->folder, errno)};

    const std::optional<std::string> temporary = WriteTemporary(
        folder.get(), d->folder, d->name, bytes, d->exists ? std::optional<mode_t>(d->mode) : std::nullopt, error);
    if (!temporary) return {false, error};
    const auto fail = [&](std::string reason) {
        ::unlinkat(folder.get(), temporary->c_str(), 0);
        return FileWrite{false, std::move(reason)};
    };
    // Only a plain file is replaced, even if the name changed its kind while
    // the bytes were written.
    struct stat now {};
    if (::fstatat(folder.get(), d->name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 ? !S_ISREG(now.st_mode)
                                                                                  : errno != ENOENT)
        return fail(path + ": not a plain file");
    if (::renameat(folder.get(), temporary->c_str(), folder.get(), d->name.c_str()) != 0)
        return fail(Reason("cannot replace", path, errno));
    // The new name is on the disk once the folder is. The file is in place
    // already, so a folder that cannot be synced does not undo the write.
    ::fsync(folder.get());
    return {true, {}};
}

NewFileWrite WriteNewFile(const std::string& folderPath, std::string_view bytes,
                          const std::vector<std::string>& names) {
    IgnoreFileSizeSignal();
    NewFileWrite r;
    if (names.empty()) {
        r.allTaken = true;
        return r;
    }
    Descriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0) {
        r.error = Reason("cannot open the folder", folderPath, errno);
        return r;
    }
    const std::optional<std::string> temporary =
        WriteTemporary(folder.get(), folderPath, names.front(), bytes, std::nullopt, r.error);
    if (!temporary) return r;
    // The file takes the first free name in one step, and never one that is
    // taken, also by something made there since the names were chosen: a
    // rename that refuses to replace, or where the file system has none, a
    // second link that cannot be made over a name.
    bool linkOnly = false;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const char* name = names[i].c_str();
        int placed =
            linkOnly ? -1 : ::renameat2(folder.get(), temporary->c_str(), folder.get(), name, RENAME_NOREPLACE);
        if (placed != 0 && !linkOnly && (errno == EINVAL || errno == ENOSYS)) linkOnly = true;
        if (linkOnly) {
            placed = ::linkat(folder.get(), temporary->c_str(), folder.get(), name, 0);
            if (placed == 0) ::unlinkat(folder.get(), temporary->c_str(), 0);
        }
        if (placed == 0) {
            ::fsync(folder.get());
            r.ok = true;
            r.taken = i;
            return r;
        }
        if (errno != EEXIST) {
            r.error = Reason("cannot name", folderPath + "/" + names[i], errno);
            ::unlinkat(folder.get(), temporary->c_str(), 0);
            return r;
        }
    }
    ::unlinkat(folder.get(), temporary->c_str(), 0);
    r.allTaken = true;
    return r;
}

}  // namespace ostrel
