#include "platform/win32/WideText.h"

#include "base/CodePage.h"
#include "platform/win32/Win32.h"

namespace veska::win32 {

std::wstring Cp1251ToWide(std::string_view text) {
    std::wstring out;
    out.reserve(text.size());
    // Every 1251 character lies in the Basic Multilingual Plane: one UTF-16 unit each.
    for (char ch : text)
        out += static_cast<wchar_t>(Cp1251ToUnicode(static_cast<unsigned char>(ch)));
    return out;
}

std::string WideToCp1251(std::wstring_view text, bool* lossy) {
    std::string out;
    out.reserve(text.size());
    bool lost = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t code = static_cast<char16_t>(text[i]);
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF)
            ++i; // a character outside the BMP: 1251 has none of them
        unsigned char byte = 0;
        if (code < 0xD800 || code > 0xDFFF) {
            if (UnicodeToCp1251(code, byte)) {
                out += static_cast<char>(byte);
                continue;
            }
        }
        out += '?';
        lost = true;
    }
    if (lossy) *lossy = lost;
    return out;
}

std::wstring Utf8ToWide(std::string_view text) {
    if (text.empty()) return {};
    int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
    return out;
}

std::string WideToUtf8(std::wstring_view text) {
    if (text.empty()) return {};
    int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                   0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                        nullptr, nullptr);
    return out;
}

} // namespace veska::win32
