#include "platform/win32/CommandLine.h"

#include "platform/win32/WideText.h"
#include "platform/win32/Win32.h"

#include <shellapi.h>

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

} // namespace veska::win32
