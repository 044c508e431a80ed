// The buffered value writer and reader of the polyline filer format. Values
// are tagged: 0x02/0x03/0x04 integers of 1, 2 and 4 bytes, 0x06 strings with
// a 1-byte length and 0x0C strings with a 4-byte length, all little-endian;
// raw blocks carry neither tag nor length.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace veska {

class TStream;

class TWriter {
public:
    explicit TWriter(TStream& stream, std::int32_t bufSize = 1024);
    // Writes nothing: release the writer with FlushBuffer, which can fail.
    ~TWriter() = default;
    TWriter(const TWriter&) = delete;
    TWriter& operator=(const TWriter&) = delete;

    void Write(const void* buffer, std::int32_t count);
    void WriteChar(char c);
    void WriteString(std::string_view text);
    void WriteInteger(std::int32_t value);
    // Hands the buffered bytes to the stream: EWriteError "Stream write
    // error" when it takes fewer.
    void FlushBuffer();

private:
    TStream& stream_;
    std::vector<std::uint8_t> buffer_;
    std::int32_t bufPos_ = 0;
};

// Reads in blocks of up to bufSize bytes. When destroyed it moves the stream
// back by the bytes it buffered but did not hand out, so the stream stands
// just after the last byte read.
class TReader {
public:
    explicit TReader(TStream& stream, std::int32_t bufSize = 1024);
    ~TReader();
    TReader(const TReader&) = delete;
    TReader& operator=(const TReader&) = delete;

    // Exactly count bytes; EReadError "Stream read error" when the stream
    // ends first (the bytes that came are in the buffer all the same).
    void Read(void* buffer, std::int32_t count);
    // The following raise EReadError "Invalid property value" for a value of
    // another kind.
    char ReadChar();
    std::string ReadString();
    std::int32_t ReadInteger();

    // Bytes still to read: the buffered ones and the rest of the stream;
    // -1 when the stream's size is unknown.
    std::int64_t BytesLeft();
    // Raises "Stream read error" as a read past the end would, leaving the
    // stream at its end; for claims the input cannot hold, before anything
    // is allocated for them.
    [[noreturn]] void FailPastEnd();

private:
    std::uint8_t ReadByte();
    void FillBuffer();
    void SkipBytes(std::int64_t count);
    void SkipValue();

    TStream& stream_;
    std::vector<std::uint8_t> buffer_;
    std::int32_t bufPos_ = 0;
    std::int32_t bufEnd_ = 0;
};

} // namespace veska
