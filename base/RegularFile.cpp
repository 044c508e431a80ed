#include "base/RegularFile.h"

#include <cerrno>
#include <system_error>

#include "base/FileIo.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace veska {

namespace fs = std::filesystem;

namespace {

std::string SizeText(std::uint64_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

[[noreturn]] void Refuse(const std::string& what, const fs::path& path, FileRefusal why,
                         int errorNumber, const std::string& reason = {}) {
    const std::string action = what.empty() ? "Cannot read" : "Cannot read " + what;
    std::string text = IoErrorText(action, path, reason.empty() ? errorNumber : 0);
    if (!reason.empty()) text += ": " + reason;
    throw EFileRefused(text, why, errorNumber);
}

[[noreturn]] void RefuseTooLarge(const std::string& what, const fs::path& path,
                                 std::uint64_t mostBytes) {
    Refuse(what, path, FileRefusal::TooLarge, 0, "larger than " + SizeText(mostBytes));
}

#ifdef _WIN32
using StatBuffer = struct _stat64;
int StatPath(const fs::path& path, StatBuffer& st) {
    return _wstat64(path.c_str(), &st);
}
int StatOpen(int fd, StatBuffer& st) {
    return _fstat64(fd, &st);
}
#else
using StatBuffer = struct stat;
int StatPath(const fs::path& path, StatBuffer& st) {
    return ::stat(path.c_str(), &st);
}
int StatOpen(int fd, StatBuffer& st) {
    return ::fstat(fd, &st);
}
#endif

fs::file_type TypeOf(const StatBuffer& st) {
#ifdef _WIN32
    if ((st.st_mode & _S_IFMT) == _S_IFREG) return fs::file_type::regular;
    if ((st.st_mode & _S_IFMT) == _S_IFDIR) return fs::file_type::directory;
    if ((st.st_mode & _S_IFMT) == _S_IFCHR) return fs::file_type::character;
    if ((st.st_mode & _S_IFMT) == _S_IFIFO) return fs::file_type::fifo;
    return fs::file_type::unknown;
#else
    if (S_ISREG(st.st_mode)) return fs::file_type::regular;
    if (S_ISDIR(st.st_mode)) return fs::file_type::directory;
    if (S_ISCHR(st.st_mode)) return fs::file_type::character;
    if (S_ISBLK(st.st_mode)) return fs::file_type::block;
    if (S_ISFIFO(st.st_mode)) return fs::file_type::fifo;
    if (S_ISSOCK(st.st_mode)) return fs::file_type::socket;
    return fs::file_type::unknown;
#endif
}

// Checks what a stat found: a regular file no larger than allowed.
void CheckFound(const std::string& what, const fs::path& path, const StatBuffer& st,
                std::uint64_t mostBytes) {
    const fs::file_type type = TypeOf(st);
    if (type != fs::file_type::regular)
        Refuse(what, path, FileRefusal::NotRegular, 0,
               "not a regular file (" + FileKindName(type) + ")");
    if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > mostBytes)
        RefuseTooLarge(what, path, mostBytes);
}

// Opens without waiting: a pipe that appeared since the stat returns at once
// (and is refused by the fstat that follows), a terminal never becomes the
// controlling one.
int OpenDescriptor(const fs::path& path, FileAccess access) {
#ifdef _WIN32
    int fd = -1;
    const int flags = (access == FileAccess::Read ? _O_RDONLY : _O_RDWR) | _O_BINARY | _O_NOINHERIT;
    const errno_t error = _wsopen_s(&fd, path.c_str(), flags, _SH_DENYNO, _S_IREAD | _S_IWRITE);
    if (error != 0) {
        errno = error;
        return -1;
    }
    return fd;
#else
    const int flags =
        (access == FileAccess::Read ? O_RDONLY : O_RDWR) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd;
    do {
        fd = ::open(path.c_str(), flags);
    } while (fd < 0 && errno == EINTR);
    return fd;
#endif
}

void CloseDescriptor(int fd) {
#ifdef _WIN32
    _close(fd);
#else
    ::close(fd);
#endif
}

} // namespace

std::string FileKindName(fs::file_type type) {
    switch (type) {
    case fs::file_type::directory:
        return "a folder";
    case fs::file_type::fifo:
        return "a FIFO";
    case fs::file_type::character:
    case fs::file_type::block:
        return "a device";
    case fs::file_type::socket:
        return "a socket";
    case fs::file_type::symlink:
        return "a symbolic link";
    case fs::file_type::regular:
        return "a regular file";
    default:
        return "not a file";
    }
}

RegularFile::RegularFile(const fs::path& path, FileAccess access, std::uint64_t mostBytes,
                         const std::string& what) {
    // Looked at before it is opened: opening a device may already do
    // something (rewind a tape, wait for a line).
    StatBuffer st{};
    if (StatPath(path, st) != 0) {
        const int error = errno;
        Refuse(what, path,
               error == ENOENT || error == ENOTDIR ? FileRefusal::Missing : FileRefusal::CannotOpen,
               error);
    }
    CheckFound(what, path, st, mostBytes);

    const int fd = OpenDescriptor(path, access);
    if (fd < 0) {
        const int error = errno;
        Refuse(what, path, error == ENOENT ? FileRefusal::Missing : FileRefusal::CannotOpen, error);
    }
    // The object opened is the one checked, even if the name changed hands.
    StatBuffer opened{};
    if (StatOpen(fd, opened) != 0) {
        const int error = errno;
        CloseDescriptor(fd);
        Refuse(what, path, FileRefusal::CannotOpen, error);
    }
    try {
        CheckFound(what, path, opened, mostBytes);
    } catch (...) {
        CloseDescriptor(fd);
        throw;
    }
#ifdef _WIN32
    file_ = _fdopen(fd, access == FileAccess::Read ? "rb" : "r+b");
#else
    // A regular file never waits; reads are plain blocking reads again.
    const int status = ::fcntl(fd, F_GETFL);
    if (status >= 0) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    file_ = ::fdopen(fd, access == FileAccess::Read ? "rb" : "r+b");
#endif
    if (file_ == nullptr) {
        const int error = errno;
        CloseDescriptor(fd);
        Refuse(what, path, FileRefusal::CannotOpen, error);
    }
    size_ = static_cast<std::uint64_t>(opened.st_size);
}

RegularFile::~RegularFile() {
    if (file_ != nullptr) std::fclose(file_);
}

bool RegularFile::Close() {
    if (file_ == nullptr) return true;
    const bool ok = std::fclose(file_) == 0;
    file_ = nullptr;
    return ok;
}

FileBytes ReadRegularFile(const fs::path& path, std::uint64_t mostBytes, const std::string& what) {
    RegularFile file(path, FileAccess::Read, mostBytes, what);
    FileBytes result;
    result.bytes.reserve(static_cast<std::size_t>(file.Size()));
    // Read in pieces of 16 KiB: what a read error cuts short is the same on
    // every system (and the tests that make the second read fail rely on it).
    char buffer[16384];
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.Stream());
        if (result.bytes.size() + got > mostBytes) RefuseTooLarge(what, path, mostBytes);
        result.bytes.append(buffer, got);
        if (got < sizeof buffer) break;
    }
    result.readError = std::ferror(file.Stream()) != 0;
    return result;
}

} // namespace veska
