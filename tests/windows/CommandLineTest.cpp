#include "platform/win32/CommandLine.h"

#include <gtest/gtest.h>

namespace veska::win32 {
namespace {

TEST(CommandLine, SplitsByTheWindowsRules) {
    struct Case {
        const wchar_t* line;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {L"veska.scr /s", {"/s"}},
        {L"veska.scr", {}},
        {L"\"C:\\Program Files\\Veska\\veska.scr\" /p 1234", {"/p", "1234"}},
        {L"VESKA.SCR /c:1234", {"/c:1234"}},
        {L"veska.scr   /S    42  ", {"/S", "42"}},
        {L"veska.scr \"a b\" c", {"a b", "c"}},
        {L"veska.scr a\\\"b", {"a\"b"}},
        {L"veska.scr C:\\dir\\ x", {"C:\\dir\\", "x"}},
        {L"veska.scr /s \x0416", {"/s", "\xd0\x96"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitCommandLine(c.line), c.args) << "command line index " << (&c - cases);
}

} // namespace
} // namespace veska::win32
