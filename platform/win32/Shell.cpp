#include "platform/win32/Shell.h"

#include <shellapi.h>

#include <string>

namespace veska::win32 {

std::filesystem::path ExecutablePath() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) {
            buffer.resize(length);
            return std::filesystem::path(buffer);
        }
        buffer.resize(buffer.size() * 2); // the path was cut: try a larger buffer
    }
}

void OpenUrl(HWND owner, std::wstring_view url) {
    std::wstring target(url);
    ShellExecuteW(owner, nullptr, target.c_str(), nullptr, nullptr, SW_SHOWDEFAULT);
}

int ShowMessageBox(HWND owner, std::wstring_view text, std::wstring_view caption, UINT style) {
    std::wstring body(text), title(caption);
    return MessageBoxW(owner, body.c_str(), title.c_str(), style);
}

} // namespace veska::win32
