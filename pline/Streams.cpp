#include "pline/Streams.h"

#include <algorithm>
#include <cstring>

#include "base/Errors.h"
#include "base/FilePath.h"

namespace veska {

void TStream::ReadBuffer(void* buffer, std::int32_t count) {
    if (count != 0 && Read(buffer, count) != count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, std::int32_t count) {
    if (count != 0 && Write(buffer, count) != count) throw EWriteError("Stream write error");
}

TFileStream::TFileStream(const std::string& fileName, TFileMode mode) {
    const auto path = FilePath(fileName);
    // Unbuffered: the reader and writer above keep their own buffers.
    file_.pubsetbuf(nullptr, 0);
    std::error_code ec;
    const bool folder = std::filesystem::is_directory(path, ec);
    if (mode == TFileMode::OpenRead) {
        if (folder || !file_.open(path, std::ios::in | std::ios::binary))
            throw EFOpenError("Cannot open file " + fileName);
    } else {
        if (folder ||
            !file_.open(path, std::ios::in | std::ios::out | std::ios::trunc | std::ios::binary))
            throw EFCreateError("Cannot create file " + fileName);
    }
}

TFileStream::~TFileStream() = default;

std::int32_t TFileStream::Read(void* buffer, std::int32_t count) {
    if (count <= 0 || !file_.is_open()) return 0;
    return static_cast<std::int32_t>(file_.sgetn(static_cast<char*>(buffer), count));
}

std::int32_t TFileStream::Write(const void* buffer, std::int32_t count) {
    if (count <= 0 || !file_.is_open()) return 0;
    return static_cast<std::int32_t>(file_.sputn(static_cast<const char*>(buffer), count));
}

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    if (!file_.is_open()) return -1;
    const auto dir = origin == TSeekOrigin::Beginning ? std::ios::beg
                     : origin == TSeekOrigin::Current ? std::ios::cur
                                                      : std::ios::end;
    const auto old = file_.pubseekoff(0, std::ios::cur);
    const auto pos = file_.pubseekoff(offset, dir);
    if (pos == std::streampos(-1) || std::streamoff(pos) < 0) {
        if (old != std::streampos(-1)) file_.pubseekpos(old);
        return -1;
    }
    return std::streamoff(pos);
}

std::int64_t TFileStream::Size() {
    const std::int64_t here = Seek(0, TSeekOrigin::Current);
    if (here < 0) return -1;
    const std::int64_t end = Seek(0, TSeekOrigin::End);
    Seek(here, TSeekOrigin::Beginning);
    return end;
}

void TFileStream::Close() {
    if (file_.is_open() && !file_.close()) throw EWriteError("Stream write error");
}

std::int32_t TMemoryStream::Read(void* buffer, std::int32_t count) {
    const auto size = static_cast<std::int64_t>(bytes_.size());
    if (count <= 0 || position_ >= size) return 0;
    const auto n = static_cast<std::int32_t>(std::min<std::int64_t>(count, size - position_));
    std::memcpy(buffer, bytes_.data() + position_, static_cast<std::size_t>(n));
    position_ += n;
    return n;
}

std::int32_t TMemoryStream::Write(const void* buffer, std::int32_t count) {
    if (count <= 0) return 0;
    const auto end = static_cast<std::size_t>(position_) + static_cast<std::size_t>(count);
    if (end > bytes_.size()) bytes_.resize(end);
    std::memcpy(bytes_.data() + position_, buffer, static_cast<std::size_t>(count));
    position_ += count;
    return count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    const std::int64_t base = origin == TSeekOrigin::Beginning ? 0
                              : origin == TSeekOrigin::Current ? position_
                                                               : Size();
    if (offset < -base || offset > INT32_MAX - base) return -1;
    position_ = base + offset;
    return position_;
}

} // namespace veska
