#include "platform/linux/PosixInstanceLock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace veska {

namespace {

class FdLock : public InstanceLock {
public:
    explicit FdLock(int fd) : fd_(fd) {}
    ~FdLock() override { ::close(fd_); }
    FdLock(const FdLock&) = delete;
    FdLock& operator=(const FdLock&) = delete;

private:
    int fd_;
};

// The runtime folder when it is usable: an absolute path to a directory.
std::string RuntimeFolder() {
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    if (dir == nullptr || dir[0] != '/') return {};
    struct stat st {};
    if (::stat(dir, &st) != 0 || !S_ISDIR(st.st_mode)) return {};
    return dir;
}

// -1 when the file cannot be used; -2 when another process holds the lock.
int LockFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    const int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? -2 : -1;
}

// -1 when no socket can be made; -2 when the name is taken.
int LockAbstractSocket(const std::string& name) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // A leading NUL puts the name in the abstract namespace: no file, and
    // the name is freed when the socket closes.
    const std::string key = name.substr(0, sizeof(addr.sun_path) - 2);
    std::memcpy(addr.sun_path + 1, key.data(), key.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + key.size());
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), length) == 0) return fd;
    const int error = errno;
    ::close(fd);
    return error == EADDRINUSE ? -2 : -1;
}

} // namespace

std::string InstanceLockFileName(const std::string& name) {
    std::string file;
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '-';
        file += plain ? c : '_';
    }
    return file + ".lock";
}

std::unique_ptr<InstanceLock> AcquirePosixInstanceLock(const std::string& name) {
    const std::string folder = RuntimeFolder();
    int fd = -1;
    if (!folder.empty()) fd = LockFile(folder + "/" + InstanceLockFileName(name));
    if (fd == -1) {
        fd = LockAbstractSocket("veska-" + std::to_string(::getuid()) + "-" + name);
    }
    if (fd == -2) return nullptr;
    // No lock could be made at all: better to run than to refuse forever.
    if (fd == -1) return std::make_unique<InstanceLock>();
    return std::make_unique<FdLock>(fd);
}

} // namespace veska
