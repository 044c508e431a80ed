#include "base/SafeFile.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>

#include "base/FileIo.h"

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

// The file a write to `path` lands in: the end of a chain of symbolic links.
fs::path ResolveTarget(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_symlink(path, ec)) return path;
    fs::path resolved = fs::canonical(path, ec);
    if (!ec) return resolved;
    // A dangling link: an overwrite would create the file it names.
    fs::path link = fs::read_symlink(path, ec);
    if (ec) return path;
    return link.is_absolute() ? link : path.parent_path() / link;
}

fs::path TempPathBeside(const fs::path& target) {
    // Not the program's random source: a save must not change the sequence a
    // fixed seed gives.
    std::random_device device;
    std::uint64_t salt =
        (static_cast<std::uint64_t>(device()) << 32) ^ static_cast<std::uint64_t>(device()) ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    for (int attempt = 0;; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%016llx.tmp",
                      static_cast<unsigned long long>(salt + static_cast<std::uint64_t>(attempt)));
        fs::path temp = target;
        temp += suffix;
        std::error_code ec;
        if (!fs::exists(temp, ec) || attempt == 15) return temp;
    }
}

// Refuses a target that exists but may not be written: replacing it by a
// rename would get round its protection.
void CheckTargetWritable(const fs::path& target) {
    std::error_code ec;
    auto status = fs::status(target, ec);
    if (status.type() == fs::file_type::not_found) {
        if (Faulted(SafeWriteStep::CheckTarget))
            throw ECreateFileError(IoErrorText("Cannot write", target, errno));
        return;
    }
    errno = 0;
    std::FILE* probe = Faulted(SafeWriteStep::CheckTarget) ? nullptr : OpenFile(target, "ab");
    if (!probe) throw ECreateFileError(IoErrorText("Cannot write", target, errno));
    std::fclose(probe);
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

} // namespace

void SetSafeWriteFault(std::function<bool(SafeWriteStep)> fault) {
    FaultHook() = std::move(fault);
}

void WriteFileSafely(const fs::path& path, std::string_view bytes) {
    const fs::path target = ResolveTarget(path);
    CheckTargetWritable(target);

    fs::path tempPath = TempPathBeside(target);
    errno = 0;
    std::FILE* file = Faulted(SafeWriteStep::CreateTemp) ? nullptr : OpenFile(tempPath, "wb");
    if (!file) throw ECreateFileError(IoErrorText("Cannot create", tempPath, errno));
    TempFile temp(tempPath);
    temp.File() = file;

    auto fail = [&](const char* action) { throw EInOutError(IoErrorText(action, target, errno)); };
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

    std::error_code ec;
    auto old = fs::status(target, ec);
    if (!ec && fs::exists(old)) fs::permissions(tempPath, old.permissions(), ec);

    if (Faulted(SafeWriteStep::Rename)) fail("Cannot replace");
    fs::rename(tempPath, target, ec);
    if (ec) throw EInOutError(IoErrorText("Cannot replace", target, ec));
    temp.Release();
    SyncFolder(target.parent_path());
}

} // namespace veska
