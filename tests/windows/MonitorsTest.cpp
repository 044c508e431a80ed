#include <gtest/gtest.h>

#include "platform/win32/Monitors.h"

namespace veska::win32 {
namespace {

struct ListCase {
    const char* text;
    std::vector<RECT> areas; // empty: not a list
};

class MonitorListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(MonitorListTest, AGivenListSplitsTheScreenAndTheFirstIsPrimary) {
    const ListCase& c = GetParam();
    const auto monitors = ParseMonitorList(c.text);
    if (c.areas.empty()) {
        EXPECT_FALSE(monitors) << c.text;
        return;
    }
    ASSERT_TRUE(monitors) << c.text;
    ASSERT_EQ(monitors->size(), c.areas.size());
    for (std::size_t i = 0; i < c.areas.size(); ++i) {
        EXPECT_TRUE(EqualRect(&(*monitors)[i].Area, &c.areas[i])) << c.text << " #" << i;
        EXPECT_EQ((*monitors)[i].Primary, i == 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, MonitorListTest,
                         ::testing::Values(ListCase{"1280x1024+0+0,1280x1024+1280+0",
                                                    {{0, 0, 1280, 1024}, {1280, 0, 2560, 1024}}},
                                           ListCase{"800x600+10+20", {{10, 20, 810, 620}}},
                                           ListCase{"", {}}, ListCase{"1280x1024", {}},
                                           ListCase{"0x10+0+0", {}},
                                           ListCase{"1280x1024+0+0,junk", {}},
                                           ListCase{"1280x1024+0+0x", {}}));

// The system's list has at least the primary monitor, first.
TEST(SystemMonitorsTest, ThePrimaryComesFirst) {
    SystemMonitors system;
    const std::vector<Monitor> monitors = system.Monitors();
    ASSERT_FALSE(monitors.empty());
    EXPECT_TRUE(monitors.front().Primary);
}

} // namespace
} // namespace veska::win32
