#include "platform/win32/Shell.h"

#include <shellapi.h>
#include <shlobj.h>

#include <string>

namespace veska::win32 {

std::filesystem::path LongPath(const std::wstring& path) {
    const DWORD size = GetLongPathNameW(path.c_str(), nullptr, 0);
    if (size == 0) return path;
    std::wstring buffer(size, L'\0');
    const DWORD length = GetLongPathNameW(path.c_str(), buffer.data(), size);
    if (length == 0 || length >= size) return path;
    buffer.resize(length);
    return buffer;
}

std::filesystem::path ExecutablePath() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) {
            buffer.resize(length);
            return LongPath(buffer);
        }
        buffer.resize(buffer.size() * 2); // the path was cut: try a larger buffer
    }
}

UserFolders KnownUserFolders() {
    UserFolders folders;
    PWSTR appData = nullptr;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &appData) == S_OK)
        folders.Config = std::filesystem::path(appData) / L"Veska";
    CoTaskMemFree(appData);
    return folders;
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
