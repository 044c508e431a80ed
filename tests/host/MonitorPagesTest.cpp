#include "host/MonitorPages.h"

#include <gtest/gtest.h>

#include <vector>

namespace veska {
namespace {

struct MonitorCase {
    const char* name;
    std::vector<MonitorArea> monitors; // the primary first
    std::size_t primary;
    std::vector<std::size_t> others;
};

constexpr MonitorArea kWhole{0, 0, 2560, 1024};
constexpr MonitorArea kLeft{0, 0, 1280, 1024};
constexpr MonitorArea kRight{1280, 0, 1280, 1024};
constexpr MonitorArea kLaptop{0, 0, 1920, 1080};

class MonitorPagesTest : public ::testing::TestWithParam<MonitorCase> {};

TEST_P(MonitorPagesTest, OnlyMonitorsWithinNoOtherGetAPage) {
    const MonitorCase& c = GetParam();
    const PagedMonitors paged = MonitorsWithPages(c.monitors);
    EXPECT_EQ(paged.Primary, c.primary) << c.name;
    EXPECT_EQ(paged.Others, c.others) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, MonitorPagesTest,
    ::testing::Values(
        MonitorCase{"one monitor", {kLaptop}, 0, {}},
        MonitorCase{"side by side", {kLeft, kRight}, 0, {1}},
        MonitorCase{"a laptop mirrored to a projector", {kLaptop, kLaptop}, 0, {}},
        MonitorCase{
            "the whole screen, primary, beside its two halves", {kWhole, kLeft, kRight}, 0, {}},
        MonitorCase{"a half, primary, beside the whole screen and the other half",
                    {kLeft, kWhole, kRight},
                    1,
                    {}},
        MonitorCase{"a smaller projector within the laptop", {kLaptop, {0, 0, 1024, 768}}, 0, {}},
        MonitorCase{"the primary within a larger one, and a monitor apart",
                    {{0, 0, 800, 600}, kLaptop, {1920, 0, 1280, 1024}},
                    1,
                    {2}},
        MonitorCase{"the primary within two nested ones",
                    {{10, 10, 80, 60}, {0, 0, 800, 600}, kLaptop},
                    2,
                    {}},
        MonitorCase{
            "overlapping, neither within the other", {kLaptop, {1000, 0, 1920, 1080}}, 0, {1}},
        MonitorCase{"two mirrored monitors beside the primary", {kLeft, kRight, kRight}, 0, {1}},
        MonitorCase{"a monitor without an area", {kLaptop, {1920, 0, 0, 1080}}, 0, {}},
        MonitorCase{"far off, edges beyond 32 bits",
                    {{2147483000, 0, 1000, 100}, {2147482000, 0, 1000, 100}},
                    0,
                    {1}},
        MonitorCase{"no monitors", {}, 0, {}}));

} // namespace
} // namespace veska
