// Poem files as people write them. The collection's own format is
// Windows-1251 text with CR LF line ends, and such a file is read exactly as
// it always was. A file written in a Unix editor is recognised and turned
// into that text: lines ended by LF alone (a file without any CR), and UTF-8
// (a file that starts with a byte order mark, or that is well-formed UTF-8
// holding at least one character of more than one byte, which Windows-1251
// text almost never is). A character Windows-1251 lacks becomes "?". A file
// is written back in the form it came in: Windows-1251 with CR LF (LF where
// it had LF alone), or UTF-8 with its own line ends and its byte order mark
// if it had one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "settings/Poems.h"

namespace veska {

enum class TextEncoding : std::uint8_t { Cp1251, Utf8, Utf8WithBom };
enum class LineEnd : std::uint8_t { CrLf, Lf, Cr };

// How a collection file was written, so that it can be written back so.
struct CollectionForm {
    TextEncoding encoding = TextEncoding::Cp1251;
    LineEnd lineEnd = LineEnd::CrLf;
    bool operator==(const CollectionForm&) const = default;
};

// A collection file's text, ready for the poem reader.
struct CollectionText {
    // Windows-1251 bytes. A Windows-1251 file's bytes are kept as they are
    // (byte 26 and what follows it included, which the reader never reads);
    // a UTF-8 file's text is converted up to its first byte 26.
    std::string text;
    CollectionForm form;
    LineBreaks breaks = LineBreaks::AtCr;
    // Characters of a UTF-8 file that Windows-1251 lacks (and malformed
    // sequences after a byte order mark), each read as "?".
    std::size_t replacedChars = 0;
    // Whether a byte 26 ends the text, where it is, and how many bytes follow
    // it (never read).
    bool endByte = false;
    std::size_t endByteAt = 0;
    std::size_t bytesAfterEnd = 0;
    // NUL bytes in the text read: a character no font draws.
    std::size_t nulBytes = 0;
};

// Recognises the form of a collection file's `bytes` and gives the text the
// poem reader reads.
CollectionText DecodeCollection(std::string bytes);

// The bytes of `list` in `form`: every line and every separator line ended
// by the form's line end (Windows-1251 text with a lone CR is written with CR
// LF, as it always was).
std::string EncodeCollection(const PoemList& list, const CollectionForm& form);

} // namespace veska
