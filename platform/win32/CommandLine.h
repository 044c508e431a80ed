// The program's arguments, split from the command line by the Windows rules
// (blanks separate, double quotes group, backslashes escape a quote).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace veska::win32 {

// The arguments after the program's name, as UTF-8.
std::vector<std::string> SplitCommandLine(const wchar_t* commandLine);

// The window the settings dialog belongs to, as the Screen Saver Settings
// panel passes it: "/c:HWND" or "/c HWND", in decimal. Zero when the
// arguments name none.
std::uintptr_t SettingsOwner(const std::vector<std::string>& args);

} // namespace veska::win32
