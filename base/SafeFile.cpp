#include "base/SafeFile.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>

#include "base/FileIo.h"
#include "base/RegularFile.h"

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

std::function<bool(SafeWriteStep)>& FaultHook() {
    static std::function<bool(SafeWriteStep)> hook;
    return hook;
}

bool Faulted(SafeWriteStep step) {
    auto& hook = FaultHook();
    if (hook && hook(step)) {
        errno = EIO;
        return true;
    }
    return false;
}

[[noreturn]] void RefuseTarget(const fs::path& path, const std::string& why) {
    throw ETargetRefused(IoErrorText("Cannot write", path, 0) + ": " + why);
}

// The file a write lands in, and what is known of it.
struct Target {
    fs::path path;
    bool exists = false;
#ifndef _WIN32
    struct stat st {};
#endif
};

#ifdef _WIN32

// True when `path` names something in the device namespace (\\.\COM1,
// \\.\pipe\name): nothing there is a file.
bool DeviceNamespace(const fs::path& path) {
    const std::wstring& text = path.native();
    return text.size() >= 4 && (text[0] == L'\\' || text[0] == L'/') &&
           (text[1] == L'\\' || text[1] == L'/') && text[2] == L'.' &&
           (text[3] == L'\\' || text[3] == L'/');
}

Target ResolveTarget(const fs::path& path) {
    if (DeviceNamespace(path)) RefuseTarget(path, "not a regular file (a device)");
    struct _stat64 st {};
    if (_wstat64(path.c_str(), &st) == 0) {
        if ((st.st_mode & _S_IFMT) == _S_IFDIR) RefuseTarget(path, "not a regular file (a folder)");
        if ((st.st_mode & _S_IFMT) != _S_IFREG) RefuseTarget(path, "not a regular file");
        return {path, true};
    }
    // The system's device names (NUL, CON, COM1, ...) are found by no
    // stat, in any folder, but open.
    int fd = -1;
    if (_wsopen_s(&fd, path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT, _SH_DENYNO, 0) == 0) {
        struct _stat64 opened {};
        const bool regular = _fstat64(fd, &opened) == 0 && (opened.st_mode & _S_IFMT) == _S_IFREG;
        _close(fd);
        if (!regular) RefuseTarget(path, "not a regular file (a device)");
        return {path, true};
    }
    return {path, false};
}

#else

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return FileKindName(fs::file_type::directory);
    if (S_ISFIFO(mode)) return FileKindName(fs::file_type::fifo);
    if (S_ISCHR(mode) || S_ISBLK(mode)) return FileKindName(fs::file_type::character);
    if (S_ISSOCK(mode)) return FileKindName(fs::file_type::socket);
    return FileKindName(fs::file_type::unknown);
}

// A link that another user left in a folder everyone may write (a sticky
// folder such as /tmp) is no choice of the user's: following it would let
// that user pick which of the user's files gets the content.
void CheckLinkOwner(const fs::path& link, const struct stat& linkStat) {
    const fs::path folder = link.has_parent_path() ? link.parent_path() : fs::path(".");
    struct stat folderStat {};
    if (::stat(folder.c_str(), &folderStat) != 0) return;
    const bool shared = (folderStat.st_mode & S_ISVTX) != 0 && (folderStat.st_mode & S_IWOTH) != 0;
    if (shared && linkStat.st_uid != ::geteuid() && linkStat.st_uid != folderStat.st_uid)
        RefuseTarget(link, "a symbolic link another user made in a shared folder");
}

Target ResolveTarget(const fs::path& path) {
    Target target{path, false, {}};
    struct stat own {};
    if (::lstat(path.c_str(), &own) != 0) {
        // A missing folder fails at the temporary file, as any write would.
        if (errno == ENOENT || errno == ENOTDIR) return target;
        throw ECreateFileError(IoErrorText("Cannot write", path, errno));
    }
    if (S_ISLNK(own.st_mode)) {
        CheckLinkOwner(path, own);
        struct stat named {};
        if (::stat(path.c_str(), &named) != 0) {
            if (errno == ENOENT) RefuseTarget(path, "a symbolic link that names no file");
            throw ECreateFileError(IoErrorText("Cannot write", path, errno));
        }
        if (!S_ISREG(named.st_mode))
            RefuseTarget(path,
                         "not a regular file (a symbolic link to " + KindOf(named.st_mode) + ")");
        std::error_code ec;
        fs::path real = fs::canonical(path, ec);
        if (ec) throw ECreateFileError(IoErrorText("Cannot write", path, ec));
        target.path = std::move(real);
        target.exists = true;
        target.st = named;
        return target;
    }
    if (!S_ISREG(own.st_mode))
        RefuseTarget(path, "not a regular file (" + KindOf(own.st_mode) + ")");
    target.exists = true;
    target.st = own;
    return target;
}

#endif

// Refuses a target that exists but may not be written: replacing it by a
// rename would get round its protection.
void CheckTargetWritable(const Target& target) {
    errno = 0;
    if (Faulted(SafeWriteStep::CheckTarget))
        throw ECreateFileError(IoErrorText("Cannot write", target.path, errno));
    if (!target.exists) return;
#ifdef _WIN32
    int fd = -1;
    const errno_t error =
        _wsopen_s(&fd, target.path.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT, _SH_DENYNO, 0);
    if (error != 0) throw ECreateFileError(IoErrorText("Cannot write", target.path, error));
    _close(fd);
#else
    // Opened for writing without truncating, and only as the regular file
    // it was found to be.
    const int fd =
        ::open(target.path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw ECreateFileError(IoErrorText("Cannot write", target.path, errno));
    ::close(fd);
#endif
}

// An unguessable name: not the program's random source, since a save must
// not change the sequence a fixed seed gives.
std::uint64_t NameSalt() {
    static std::atomic<std::uint64_t> counter{0};
    std::uint64_t salt = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    salt ^= counter.fetch_add(1) * 0x9E3779B97F4A7C15ull;
    try {
        std::random_device device;
        salt ^= static_cast<std::uint64_t>(device()) << 32 ^ static_cast<std::uint64_t>(device());
    } catch (const std::exception&) {
        // The clock and the counter still make the name unique.
    }
    return salt;
}

fs::path TempName(const fs::path& target) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%016llx.tmp",
                  static_cast<unsigned long long>(NameSalt()));
    fs::path temp = target;
    temp += suffix;
    return temp;
}

// Creates the temporary file exclusively: a name that exists already (a
// file, a link planted there) is never opened, another is tried.
std::FILE* CreateTemp(const Target& target, fs::path& tempPath) {
    for (int attempt = 0; attempt < 64; ++attempt) {
        tempPath = TempName(target.path);
        errno = 0;
        if (Faulted(SafeWriteStep::CreateTemp)) return nullptr;
#ifdef _WIN32
        int fd = -1;
        const errno_t error = _wsopen_s(&fd, tempPath.c_str(),
                                        _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                                        _SH_DENYRW, _S_IREAD | _S_IWRITE);
        if (error == EEXIST) continue;
        if (error != 0) {
            errno = error;
            return nullptr;
        }
        std::FILE* file = _fdopen(fd, "wb");
        if (!file) _close(fd);
        return file;
#else
        // Private until it is complete; it gets the old file's permissions
        // before it takes its place, a new file the usual ones.
        const mode_t mode = target.exists ? 0600 : 0666;
        const int fd =
            ::open(tempPath.c_str(),
                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, mode);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return nullptr;
        if (target.exists) {
            // As the old file was: its owner (where this process may give
            // it, as root may) and its permissions.
            if (target.st.st_uid != ::geteuid() || target.st.st_gid != ::getegid()) {
                [[maybe_unused]] const int ignored =
                    ::fchown(fd, target.st.st_uid, target.st.st_gid);
            }
            ::fchmod(fd, target.st.st_mode & 07777);
        }
        std::FILE* file = ::fdopen(fd, "wb");
        if (!file) {
            const int error = errno;
            ::close(fd);
            ::unlink(tempPath.c_str());
            errno = error;
        }
        return file;
#endif
    }
    errno = EEXIST;
    return nullptr;
}

// Removes the temporary file when the write does not get to its rename.
class TempFile {
public:
    explicit TempFile(fs::path path) : path_(std::move(path)) {}
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        if (file_) std::fclose(file_);
        if (!path_.empty()) {
            std::error_code ec;
            fs::remove(path_, ec);
        }
    }
    const fs::path& Path() const { return path_; }
    std::FILE*& File() { return file_; }
    void Release() { path_.clear(); }

private:
    fs::path path_;
    std::FILE* file_ = nullptr;
};

// Looks once more just before the rename: a target that became something
// other than a regular file meanwhile is still never replaced.
void CheckStillRegular(const fs::path& target) {
    std::error_code ec;
    const fs::file_status now = fs::symlink_status(target, ec);
    if (now.type() == fs::file_type::not_found || now.type() == fs::file_type::regular) return;
    if (ec) return; // the rename reports what is wrong
    RefuseTarget(target, "not a regular file (" + FileKindName(now.type()) + ")");
}

} // namespace

void SetSafeWriteFault(std::function<bool(SafeWriteStep)> fault) {
    FaultHook() = std::move(fault);
}

void CheckWriteTarget(const fs::path& path) {
    CheckTargetWritable(ResolveTarget(path));
}

void WriteFileSafely(const fs::path& path, std::string_view bytes) {
    const Target target = ResolveTarget(path);
    CheckTargetWritable(target);

    fs::path tempPath;
    std::FILE* file = CreateTemp(target, tempPath);
    if (!file) throw ECreateFileError(IoErrorText("Cannot create", tempPath, errno));
    TempFile temp(tempPath);
    temp.File() = file;

    auto fail = [&](const char* action) {
        throw EInOutError(IoErrorText(action, target.path, errno));
    };
    errno = 0;
    if (Faulted(SafeWriteStep::Write)) {
        // A disk that fills up half-way.
        std::fwrite(bytes.data(), 1, bytes.size() / 2, file);
        fail("Cannot write");
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) fail("Cannot write");
    if (Faulted(SafeWriteStep::Flush) || std::fflush(file) != 0) fail("Cannot write");
    if (Faulted(SafeWriteStep::Sync) || !SyncFile(file)) fail("Cannot write");
    temp.File() = nullptr;
    bool closeFault = Faulted(SafeWriteStep::Close);
    if (std::fclose(file) != 0 || closeFault) fail("Cannot write");

    if (Faulted(SafeWriteStep::Rename)) fail("Cannot replace");
    CheckStillRegular(target.path);
    std::error_code ec;
    fs::rename(tempPath, target.path, ec);
    if (ec) throw EInOutError(IoErrorText("Cannot replace", target.path, ec));
    temp.Release();
    SyncFolder(target.path.parent_path());
}

} // namespace veska
