// Text for the wide-character Windows API. Poems and captions are
// Windows-1251 bytes on every system; converting them with our own table
// (not the system's ANSI code page) keeps Russian readable on a Windows of
// any language.
#pragma once

#include <string>
#include <string_view>

namespace veska::win32 {

std::wstring Cp1251ToWide(std::string_view text);

// Characters 1251 lacks become "?"; `lossy` (when given) is set when that happened.
std::string WideToCp1251(std::wstring_view text, bool* lossy = nullptr);

std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);

} // namespace veska::win32
