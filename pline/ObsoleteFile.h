// Exact-size reads of the obsolete binary polyline format: every read gets
// all the bytes it asks for, or raises EInOutError "Read beyond end of file"
// after keeping the bytes that did come.
#pragma once

#include <cstdint>
#include <string>

namespace veska {

class TStream;

class TObsoleteFile {
public:
    // Reads from the stream's current position; the stream stays open.
    explicit TObsoleteFile(TStream& stream) : stream_(stream) {}

    void ReadBlock(void* buffer, std::int32_t count);
    char ReadByteChar();
    std::uint16_t ReadWord();
    // One length byte; 255 announces a 16-bit little-endian length instead.
    std::string ReadShortOrLongString();

private:
    TStream& stream_;
};

} // namespace veska
