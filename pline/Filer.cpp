#include "pline/Filer.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "base/Checked.h"
#include "base/Errors.h"
#include "pline/Streams.h"

namespace veska {
namespace {

// The formats are little-endian and vertex blocks are copied as they lie in
// memory.
static_assert(std::endian::native == std::endian::little);

enum : std::uint8_t {
    kInt8 = 0x02,
    kInt16 = 0x03,
    kInt32 = 0x04,
    kString = 0x06,
    kLString = 0x0C,
};

[[noreturn]] void PropValueError() {
    throw EReadError("Invalid property value");
}

} // namespace

TWriter::TWriter(TStream& stream, std::int32_t bufSize)
    : stream_(stream), buffer_(static_cast<std::size_t>(std::max(bufSize, 1))) {}

void TWriter::Write(const void* buffer, std::int32_t count) {
    const auto* from = static_cast<const std::uint8_t*>(buffer);
    const auto size = static_cast<std::int32_t>(buffer_.size());
    while (count > 0) {
        if (bufPos_ == size) FlushBuffer();
        const std::int32_t n = std::min(size - bufPos_, count);
        std::memcpy(buffer_.data() + bufPos_, from, static_cast<std::size_t>(n));
        bufPos_ += n;
        from += n;
        count -= n;
    }
}

void TWriter::FlushBuffer() {
    const std::int32_t n = bufPos_;
    bufPos_ = 0;
    stream_.WriteBuffer(buffer_.data(), n);
}

void TWriter::WriteChar(char c) {
    const std::uint8_t bytes[3] = {kString, 1, static_cast<std::uint8_t>(c)};
    Write(bytes, 3);
}

void TWriter::WriteString(std::string_view text) {
    const std::int32_t length = CheckedNarrow(static_cast<std::int64_t>(text.size()));
    if (length <= 255) {
        const std::uint8_t head[2] = {kString, static_cast<std::uint8_t>(length)};
        Write(head, 2);
    } else {
        const auto u = static_cast<std::uint32_t>(length);
        const std::uint8_t head[5] = {
            kLString, static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
            static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
        Write(head, 5);
    }
    Write(text.data(), length);
}

void TWriter::WriteInteger(std::int32_t value) {
    // Little-endian two's complement: the 1- and 2-byte forms are prefixes.
    const auto u = static_cast<std::uint32_t>(value);
    std::uint8_t out[5] = {kInt32, static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                           static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
    std::int32_t size = 5;
    if (value >= -128 && value <= 127) {
        out[0] = kInt8;
        size = 2;
    } else if (value >= -32768 && value <= 32767) {
        out[0] = kInt16;
        size = 3;
    }
    Write(out, size);
}

TReader::TReader(TStream& stream, std::int32_t bufSize)
    : stream_(stream), buffer_(static_cast<std::size_t>(std::max(bufSize, 1))) {}

TReader::~TReader() {
    const std::int32_t unread = bufEnd_ - bufPos_;
    if (unread > 0) {
        try {
            stream_.Seek(-unread, TSeekOrigin::Current);
        } catch (...) {
            // A stream that cannot seek back keeps its position.
        }
    }
}

void TReader::FillBuffer() {
    const std::int32_t n = stream_.Read(buffer_.data(), static_cast<std::int32_t>(buffer_.size()));
    bufPos_ = 0;
    bufEnd_ = std::max(n, 0);
    if (bufEnd_ == 0) throw EReadError("Stream read error");
}

void TReader::Read(void* buffer, std::int32_t count) {
    auto* to = static_cast<std::uint8_t*>(buffer);
    while (count > 0) {
        const auto size = static_cast<std::int32_t>(buffer_.size());
        if (bufPos_ == bufEnd_ && count >= size) {
            // A block larger than the buffer (a font's vertices) goes from
            // the stream straight to its place, in one read instead of one
            // per buffer's worth; nothing is left buffered, so the stream's
            // position afterwards is the same.
            const std::int32_t n = stream_.Read(to, count);
            if (n <= 0) throw EReadError("Stream read error");
            to += n;
            count -= n;
            continue;
        }
        if (bufPos_ == bufEnd_) FillBuffer();
        const std::int32_t n = std::min(bufEnd_ - bufPos_, count);
        std::memcpy(to, buffer_.data() + bufPos_, static_cast<std::size_t>(n));
        bufPos_ += n;
        to += n;
        count -= n;
    }
}

std::uint8_t TReader::ReadByte() {
    std::uint8_t b;
    Read(&b, 1);
    return b;
}

void TReader::SkipBytes(std::int64_t count) {
    std::uint8_t scratch[256];
    while (count > 0) {
        const auto n = static_cast<std::int32_t>(std::min<std::int64_t>(count, sizeof scratch));
        Read(scratch, n);
        count -= n;
    }
}

void TReader::SkipValue() {
    switch (ReadByte()) {
    case kInt8:
        SkipBytes(1);
        break;
    case kInt16:
        SkipBytes(2);
        break;
    case kInt32:
        SkipBytes(4);
        break;
    case kString:
        SkipBytes(ReadByte());
        break;
    case kLString: {
        std::uint8_t b[4];
        Read(b, 4);
        const auto length =
            static_cast<std::int32_t>(std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 |
                                      std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24);
        SkipBytes(length);
        break;
    }
    default:
        // A kind this format never writes: only its tag is taken.
        break;
    }
}

char TReader::ReadChar() {
    if (ReadByte() != kString) {
        --bufPos_;
        SkipValue();
        PropValueError();
    }
    const std::uint8_t length = ReadByte();
    if (length != 1) {
        --bufPos_;
        SkipBytes(ReadByte());
        PropValueError();
    }
    return static_cast<char>(ReadByte());
}

std::string TReader::ReadString() {
    std::int32_t length = 0;
    switch (ReadByte()) {
    case kString:
        length = ReadByte();
        break;
    case kLString: {
        std::uint8_t b[4];
        Read(b, 4);
        length = static_cast<std::int32_t>(std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 |
                                           std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24);
        break;
    }
    default:
        PropValueError();
    }
    // A negative length reads as empty. A long one is taken in pieces, so
    // that a length the input cannot fill costs no more than the input.
    std::string text;
    constexpr std::int32_t kPiece = 65536;
    while (length > 0) {
        const std::int32_t n = std::min(length, kPiece);
        const std::size_t at = text.size();
        text.resize(at + static_cast<std::size_t>(n));
        Read(text.data() + at, n);
        length -= n;
    }
    return text;
}

std::int32_t TReader::ReadInteger() {
    std::uint8_t b[4];
    switch (ReadByte()) {
    case kInt8:
        Read(b, 1);
        return static_cast<std::int8_t>(b[0]);
    case kInt16:
        Read(b, 2);
        return static_cast<std::int16_t>(std::uint16_t(b[0] | b[1] << 8));
    case kInt32:
        Read(b, 4);
        return static_cast<std::int32_t>(std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 |
                                         std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24);
    default:
        PropValueError();
    }
}

std::int64_t TReader::BytesLeft() {
    const std::int64_t size = stream_.Size();
    const std::int64_t position = stream_.Position();
    if (size < 0 || position < 0) return -1;
    return (bufEnd_ - bufPos_) + std::max<std::int64_t>(size - position, 0);
}

void TReader::FailPastEnd() {
    bufPos_ = bufEnd_;
    stream_.Seek(0, TSeekOrigin::End);
    throw EReadError("Stream read error");
}

} // namespace veska
