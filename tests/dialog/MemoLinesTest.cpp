#include "settings/dialog/MemoLines.h"

#include <gtest/gtest.h>

namespace veska {
namespace {

TEST(MemoLines, EveryKindOfLineBreakEndsALineAndATrailingOneAddsNoLine) {
    using V = std::vector<std::string>;
    struct Case {
        std::string text;
        V lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\nc", {"a", "b", "c"}},
        {"a\n\r", {"a", ""}},
        {"\n", {""}},
        {"a\n\nb\n\n", {"a", "", "b", ""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitMemoText(c.text), c.lines) << c.text;
        EXPECT_EQ(FirstMemoLine(c.text), c.lines.empty() ? "" : c.lines.front()) << c.text;
    }
}

} // namespace
} // namespace veska
