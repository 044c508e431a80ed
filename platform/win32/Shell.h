// Small services of the Windows shell: where the program lives, opening a
// link with the user's mail program or browser, a modal message box.
#pragma once

#include "platform/win32/Win32.h"
#include "ports/System.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace veska::win32 {

// The full path of the running executable (veska.scr), in its long form even
// when Windows started it by its short 8.3 name, so that the files beside it
// keep their own names.
std::filesystem::path ExecutablePath();

// The long form of a path (each 8.3 short name replaced by the real one);
// the path itself when Windows cannot tell.
std::filesystem::path LongPath(const std::wstring& path);

// %APPDATA%\Veska for the user's own files; no shared data folders, the
// bundled files sit beside the .scr.
UserFolders KnownUserFolders();

// Opens a mailto: or web address with the program the user chose for it.
void OpenUrl(HWND owner, std::wstring_view url);

// A modal message box; returns the button pressed (IDOK, IDYES, ...).
int ShowMessageBox(HWND owner, std::wstring_view text, std::wstring_view caption, UINT style);

} // namespace veska::win32
