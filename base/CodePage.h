// Code pages of the system's texts. Poems, captions and font codes are
// Windows-1251 bytes everywhere; the obsolete polyline format carries names in
// the DOS code page 866. Our own tables keep the conversions identical on
// every platform.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace veska {

// The Unicode code point of a Windows-1251 byte (U+FFFD for the one unused byte).
char32_t Cp1251ToUnicode(unsigned char byte);

// The Windows-1251 byte of a code point; false when 1251 has no such character.
bool UnicodeToCp1251(char32_t code, unsigned char& byte);

// Converts a code page 866 byte to the Windows-1251 byte of the same
// character; characters 1251 lacks (box drawing, shades) become a close ASCII
// sign.
unsigned char Oem866ToAnsi1251(unsigned char byte);

// Converts a whole string in place from 866 to 1251.
void OemToAnsiInPlace(std::string& text);

// Decodes 1251 bytes to UTF-8.
std::string Cp1251ToUtf8(std::string_view text);

// Encodes UTF-8 as 1251 bytes. Characters 1251 lacks, and malformed UTF-8,
// become "?"; `lossy` (when given) is set when that happened.
std::string Utf8ToCp1251(std::string_view text, bool* lossy = nullptr);

// The same, counting in `replaced` the characters that became "?".
std::string Utf8ToCp1251(std::string_view text, std::size_t& replaced);

// True when `text` is well-formed UTF-8 (no overlong form, no surrogate,
// nothing beyond U+10FFFF) and holds at least one character of more than one
// byte: text in a single-byte code page almost never is.
bool IsMultibyteUtf8(std::string_view text);

} // namespace veska
