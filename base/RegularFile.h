// The one rule every file the program reads goes through: only a regular
// file is opened, and only up to a size that fits what it should hold. A
// folder, a pipe, a device or a socket is refused before anything could wait
// on it (a pipe without a writer, a terminal, /dev/zero behind a link), and a
// file larger than its kind may be is refused before it is read, so no read
// blocks and none is without bound.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "base/Errors.h"

namespace veska {

// The most a poem collection or a polyline file (the font) may hold: far
// beyond any real one, and still a size a run can afford to read.
inline constexpr std::uint64_t kMostDataFileBytes = std::uint64_t{64} << 20;
// The most a small record may hold: the settings record, the pen's choice.
inline constexpr std::uint64_t kMostRecordFileBytes = std::uint64_t{64} << 10;

// Why a file was not opened.
enum class FileRefusal {
    Missing,    // nothing of that name
    NotRegular, // a folder, a pipe, a device, a socket
    TooLarge,   // more bytes than its kind may hold
    CannotOpen, // the system refused (permissions, a lock)
};

// A file the rule refused. The message names the file and says why:
// `Cannot read "PATH": not a regular file (a FIFO)`, or with what the file is
// (`Cannot read the poem collection "PATH": ...`).
class EFileRefused : public EFOpenError {
public:
    EFileRefused(const std::string& message, FileRefusal why, int errorNumber)
        : EFOpenError(message), why_(why), errorNumber_(errorNumber) {}
    FileRefusal Why() const { return why_; }
    // The system's errno for Missing and CannotOpen, 0 otherwise.
    int ErrorNumber() const { return errorNumber_; }

private:
    FileRefusal why_;
    int errorNumber_;
};

enum class FileAccess { Read, ReadWrite };

// An open regular file, closed when the object goes.
class RegularFile {
public:
    // Opens the file at `path` (a symbolic link is followed) as a binary
    // stream. Raises EFileRefused when it is missing, not a regular file,
    // larger than `mostBytes`, or cannot be opened; `what` says in its
    // message what the file is ("the poem collection"), when given.
    RegularFile(const std::filesystem::path& path, FileAccess access, std::uint64_t mostBytes,
                const std::string& what = {});
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    std::FILE* Stream() const { return file_; }
    // The size when it was opened.
    std::uint64_t Size() const { return size_; }
    // Closes the stream; false when that reports an error (a delayed write).
    bool Close();

private:
    std::FILE* file_ = nullptr;
    std::uint64_t size_ = 0;
};

// A file's bytes as far as they could be read.
struct FileBytes {
    std::string bytes;
    bool readError = false; // reading stopped early on an input/output error
};

// Reads a whole regular file by the rule above. A file that grows past
// `mostBytes` while it is read is refused as too large.
FileBytes ReadRegularFile(const std::filesystem::path& path, std::uint64_t mostBytes,
                          const std::string& what = {});

// What a kind of file system object is called in a refusal: "a folder",
// "a FIFO", "a device", "a socket", "a symbolic link", "not a file".
std::string FileKindName(std::filesystem::file_type type);

} // namespace veska
