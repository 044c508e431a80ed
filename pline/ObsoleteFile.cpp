#include "pline/ObsoleteFile.h"

#include "base/Errors.h"
#include "pline/Streams.h"

namespace veska {

void TObsoleteFile::ReadBlock(void* buffer, std::int32_t count) {
    auto* to = static_cast<char*>(buffer);
    while (count > 0) {
        const std::int32_t n = stream_.Read(to, count);
        if (n <= 0) throw EInOutError("Read beyond end of file");
        to += n;
        count -= n;
    }
}

char TObsoleteFile::ReadByteChar() {
    char c;
    ReadBlock(&c, 1);
    return c;
}

std::uint16_t TObsoleteFile::ReadWord() {
    unsigned char b[2];
    ReadBlock(b, 2);
    return static_cast<std::uint16_t>(b[0] | b[1] << 8);
}

std::string TObsoleteFile::ReadShortOrLongString() {
    std::int32_t length = static_cast<unsigned char>(ReadByteChar());
    if (length == 255) length = ReadWord();
    std::string text(static_cast<std::size_t>(length), '\0');
    ReadBlock(text.data(), length);
    return text;
}

} // namespace veska
