// The program's arguments, split from the command line by the Windows rules
// (blanks separate, double quotes group, backslashes escape a quote).
#pragma once

#include <string>
#include <vector>

namespace veska::win32 {

// The arguments after the program's name, as UTF-8.
std::vector<std::string> SplitCommandLine(const wchar_t* commandLine);

} // namespace veska::win32
