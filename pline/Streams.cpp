#include "pline/Streams.h"

#include <algorithm>
#include <cstring>

#include "base/Errors.h"
#include "base/FileIo.h"
#include "base/FilePath.h"
#include "base/RegularFile.h"

namespace veska {

void TStream::ReadBuffer(void* buffer, std::int32_t count) {
    if (count != 0 && Read(buffer, count) != count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, std::int32_t count) {
    if (count != 0 && Write(buffer, count) != count) throw EWriteError("Stream write error");
}

namespace {

#ifdef _WIN32
int SeekFile(std::FILE* file, std::int64_t offset, int origin) {
    return _fseeki64(file, offset, origin);
}
std::int64_t TellFile(std::FILE* file) {
    return _ftelli64(file);
}
#else
int SeekFile(std::FILE* file, std::int64_t offset, int origin) {
    return fseeko(file, static_cast<off_t>(offset), origin);
}
std::int64_t TellFile(std::FILE* file) {
    return static_cast<std::int64_t>(ftello(file));
}
#endif

} // namespace

TFileStream::TFileStream(const std::string& fileName, TFileMode mode) {
    const auto path = FilePath(fileName);
    std::error_code ec;
    const bool folder = std::filesystem::is_directory(path, ec);
    if (mode == TFileMode::OpenRead) {
        if (folder) throw EFOpenError("Cannot open file " + fileName);
        try {
            opened_ = std::make_unique<RegularFile>(path, FileAccess::Read, kMostDataFileBytes);
        } catch (const EFileRefused& e) {
            std::string text = "Cannot open file " + fileName;
            if (e.Why() == FileRefusal::NotRegular || e.Why() == FileRefusal::TooLarge) {
                // What the reading rule says after the name.
                const std::string message = e.what();
                text += message.substr(message.find("\": ") + 1);
            }
            throw EFOpenError(text);
        }
        file_ = opened_->Stream();
    } else {
        if (!folder) file_ = OpenFile(path, "w+b");
        if (file_ == nullptr) throw EFCreateError("Cannot create file " + fileName);
    }
    // Unbuffered: the reader and writer above keep their own buffers.
    std::setvbuf(file_, nullptr, _IONBF, 0);
}

TFileStream::~TFileStream() {
    // A file opened by the reading rule is closed by it.
    if (!opened_ && file_ != nullptr) std::fclose(file_);
}

void TFileStream::Switch(bool writing) {
    if (writing != writing_) SeekFile(file_, 0, SEEK_CUR);
    writing_ = writing;
}

std::int32_t TFileStream::Read(void* buffer, std::int32_t count) {
    if (count <= 0 || file_ == nullptr) return 0;
    Switch(false);
    return static_cast<std::int32_t>(std::fread(buffer, 1, static_cast<std::size_t>(count), file_));
}

std::int32_t TFileStream::Write(const void* buffer, std::int32_t count) {
    if (count <= 0 || file_ == nullptr) return 0;
    Switch(true);
    return static_cast<std::int32_t>(
        std::fwrite(buffer, 1, static_cast<std::size_t>(count), file_));
}

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    if (file_ == nullptr) return -1;
    const int from = origin == TSeekOrigin::Beginning ? SEEK_SET
                     : origin == TSeekOrigin::Current ? SEEK_CUR
                                                      : SEEK_END;
    const std::int64_t old = TellFile(file_);
    if (old < 0) return -1;
    // Never before the start: the position stays where it was.
    const std::int64_t base = from == SEEK_SET ? 0 : from == SEEK_CUR ? old : Size();
    if (base < 0 || offset < -base) return -1;
    if (SeekFile(file_, offset, from) != 0) {
        SeekFile(file_, old, SEEK_SET);
        return -1;
    }
    writing_ = false;
    return TellFile(file_);
}

std::int64_t TFileStream::Size() {
    if (file_ == nullptr) return -1;
    const std::int64_t here = TellFile(file_);
    if (here < 0 || SeekFile(file_, 0, SEEK_END) != 0) return -1;
    const std::int64_t end = TellFile(file_);
    SeekFile(file_, here, SEEK_SET);
    writing_ = false;
    return end;
}

void TFileStream::Close() {
    if (file_ == nullptr) return;
    const bool closed = opened_ ? opened_->Close() : std::fclose(file_) == 0;
    file_ = nullptr;
    opened_.reset();
    if (!closed) throw EWriteError("Stream write error");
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
