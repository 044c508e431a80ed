// Byte streams the polyline formats read and write: an abstract stream, a
// file stream and a memory stream.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace veska {

enum class TSeekOrigin { Beginning, Current, End };

class TStream {
public:
    virtual ~TStream() = default;
    // Reads up to count bytes; returns how many were read (0 at the end).
    virtual std::int32_t Read(void* buffer, std::int32_t count) = 0;
    // Writes up to count bytes; returns how many the stream took.
    virtual std::int32_t Write(const void* buffer, std::int32_t count) = 0;
    // Moves the position; returns the new one, or -1 when the stream cannot
    // go there (the position is then unchanged).
    virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;
    // Size in bytes, or -1 when the stream cannot tell (a pipe).
    virtual std::int64_t Size() = 0;

    std::int64_t Position() { return Seek(0, TSeekOrigin::Current); }
    // Exactly count bytes, or EReadError "Stream read error".
    void ReadBuffer(void* buffer, std::int32_t count);
    // Exactly count bytes, or EWriteError "Stream write error".
    void WriteBuffer(const void* buffer, std::int32_t count);
};

enum class TFileMode {
    OpenRead, // an existing file, read only
    Create,   // a new or truncated file, read and write
};

class RegularFile;

// An unbuffered file: every Read and Write goes to the operating system, so
// what Write reports taken is in the file. The name is UTF-8. A file opened
// for reading is opened by the program's reading rule (RegularFile.h): a
// regular file of at most kMostDataFileBytes.
class TFileStream : public TStream {
public:
    // EFOpenError "Cannot open file NAME" (with the reason for a file the
    // reading rule refuses: a pipe, a device, one too large) or EFCreateError
    // "Cannot create file NAME".
    TFileStream(const std::string& fileName, TFileMode mode);
    ~TFileStream() override;
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    std::int32_t Read(void* buffer, std::int32_t count) override;
    std::int32_t Write(const void* buffer, std::int32_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    std::int64_t Size() override;
    // Closes the file; EWriteError "Stream write error" when that fails.
    void Close();

private:
    // Between a write and a read the stream must be positioned.
    void Switch(bool writing);

    std::unique_ptr<RegularFile> opened_; // the reading rule's file, when read
    std::FILE* file_ = nullptr;
    bool writing_ = false;
};

// A growable block of bytes. Writing past the end extends it (with zeros
// over any gap left by a seek beyond the end).
class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    std::int32_t Read(void* buffer, std::int32_t count) override;
    std::int32_t Write(const void* buffer, std::int32_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    std::int64_t Size() override { return static_cast<std::int64_t>(bytes_.size()); }

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::int64_t position_ = 0;
};

} // namespace veska
