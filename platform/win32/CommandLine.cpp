#include "platform/win32/CommandLine.h"

#include "platform/win32/WideText.h"
#include "platform/win32/Win32.h"

#include <shellapi.h>

#include <charconv>

namespace veska::win32 {

std::vector<std::string> SplitCommandLine(const wchar_t* commandLine) {
    std::vector<std::string> args;
    int count = 0;
    wchar_t** argv = CommandLineToArgvW(commandLine, &count);
    if (!argv) return args;
    for (int i = 1; i < count; ++i)
        args.push_back(WideToUtf8(argv[i]));
    LocalFree(argv);
    return args;
}

std::uintptr_t SettingsOwner(const std::vector<std::string>& args) {
    if (args.empty() || args[0].size() < 2 || (args[0][1] != 'c' && args[0][1] != 'C')) return 0;
    std::string text;
    if (args[0].size() > 3 && args[0][2] == ':')
        text = args[0].substr(3);
    else if (args[0].size() == 2 && args.size() >= 2)
        text = args[1];
    std::uintptr_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

} // namespace veska::win32
