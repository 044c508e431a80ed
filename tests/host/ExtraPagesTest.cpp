// The pages of further monitors: which poems they take, and that their
// workers write and stop with the run. Runs under ThreadSanitizer in the
// project's test script.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include "HostFakes.h"
#include "base/Random.h"
#include "host/ExtraPages.h"
#include "host/SaverRun.h"

namespace veska::test {
namespace {

struct SharingCase {
    const char* name;
    std::size_t monitors;
    std::int32_t poems;
    bool random;
};

class PoemSharingTest : public ::testing::TestWithParam<SharingCase> {};

// Monitors that move on page after page never show the same poem at once
// while the collection has a poem for each.
TEST_P(PoemSharingTest, NoTwoMonitorsShowTheSamePoem) {
    const SharingCase& c = GetParam();
    PoemSharing sharing(c.monitors);
    DefaultRandom random(11);
    std::vector<std::int32_t> number(c.monitors, 0);
    for (std::size_t m = 0; m < c.monitors; ++m)
        number[m] = static_cast<std::int32_t>(m);
    std::vector<std::int32_t> shown(c.monitors, -1);
    for (int page = 0; page < 200; ++page) {
        const std::size_t m =
            static_cast<std::size_t>(random.Random(static_cast<std::int32_t>(c.monitors)));
        const auto next = [&] {
            number[m] = c.random ? random.Random(c.poems) : (number[m] + 1) % c.poems;
            return number[m];
        };
        shown[m] = sharing.Choose(m, c.random ? c.poems * 4 : c.poems, next);
        std::set<std::int32_t> distinct;
        for (std::int32_t s : shown) {
            if (s >= 0) distinct.insert(s);
        }
        const auto started = static_cast<std::size_t>(
            std::count_if(shown.begin(), shown.end(), [](std::int32_t s) { return s >= 0; }));
        ASSERT_EQ(distinct.size(), started) << c.name << " page " << page;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PoemSharingTest,
                         ::testing::Values(SharingCase{"in order", 3, 5, false},
                                           SharingCase{"random", 3, 5, true},
                                           SharingCase{"just enough", 2, 2, false},
                                           SharingCase{"random, just enough", 2, 2, true}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(PoemSharingTest, ASingleCollectionPoemIsShownEverywhere) {
    PoemSharing sharing(2);
    EXPECT_EQ(sharing.Choose(0, 1, [] { return 0; }), 0);
    EXPECT_EQ(sharing.Choose(1, 1, [] { return 0; }), 0);
}

// A window whose canvas only counts what its worker draws, safely read from
// the test's thread.
class CountingWindow : public Surface, public Canvas {
public:
    Canvas& PageCanvas() override { return *this; }
    ScreenSize PageSize() override { return {320, 240}; }
    NativeHandle Handle() override { return 0; }
    void FillRect(std::int32_t, std::int32_t, std::int32_t, std::int32_t, TColor) override {
        const std::lock_guard lock(mutex_);
        ++fills_;
    }
    void SetPenColor(TColor) override {}
    void SetPenWidth(std::int32_t) override {}
    void MoveTo(std::int32_t, std::int32_t) override {}
    void LineTo(std::int32_t, std::int32_t) override {
        const std::lock_guard lock(mutex_);
        ++lines_;
    }
    int Lines() const {
        const std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    mutable std::mutex mutex_;
    int fills_ = 0;
    int lines_ = 0;
};

TEST(ExtraPagesTest, EachFurtherMonitorWritesUntilTheRunStops) {
    SetRng(std::make_unique<DefaultRandom>(3));
    ProgramFolder folder;
    folder.WriteFont(3);
    folder.WritePoems(5);
    TSaverSettings s;
    s.Speed = 400;
    s.SpeedDraw = 2000;
    s.PoemNumber = 1;
    folder.WriteSettings(s);
    FakeApp app;
    FakeSystem system;
    system.executable = folder.Executable();
    RunContext ctx(app, system);
    ASSERT_TRUE(FormCreate(ctx));
    const std::int32_t primaryPoem = ctx.Settings.PoemNumber;

    std::vector<std::unique_ptr<Surface>> windows;
    windows.push_back(std::make_unique<CountingWindow>());
    windows.push_back(std::make_unique<CountingWindow>());
    const auto lines = [&](std::size_t i) {
        return static_cast<CountingWindow&>(*windows[i]).Lines();
    };
    {
        ExtraPages pages(ctx, windows);
        EXPECT_NE(ctx.Sharing, nullptr);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while ((lines(0) == 0 || lines(1) == 0) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_GT(lines(0), 0);
        EXPECT_GT(lines(1), 0);
    }
    // Stopped and joined: nothing draws any more, and the primary's poem
    // number and data are its own.
    const int after = lines(0) + lines(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(lines(0) + lines(1), after);
    EXPECT_EQ(ctx.Settings.PoemNumber, primaryPoem);
    EXPECT_EQ(ctx.Sharing, nullptr);
    EXPECT_EQ(ctx.PoemList.size(), 5u);
    SetRng(nullptr);
}

// The further monitors write with the poems and the font the primary read at
// its start: the files are not read again (they may be gone by then), and the
// primary's data stay its own when the workers end.
TEST(ExtraPagesTest, FurtherMonitorsWriteWithTheDataThePrimaryRead) {
    SetRng(std::make_unique<DefaultRandom>(5));
    ProgramFolder folder;
    folder.WriteFont(3);
    folder.WritePoems(4);
    TSaverSettings s;
    s.Speed = 400;
    s.SpeedDraw = 2000;
    folder.WriteSettings(s);
    FakeApp app;
    FakeSystem system;
    system.executable = folder.Executable();
    RunContext ctx(app, system);
    ASSERT_TRUE(FormCreate(ctx));
    const TPline* font = ctx.FontPline.get();
    std::filesystem::remove(folder.Font());
    std::filesystem::remove(folder.Poems());

    std::vector<std::unique_ptr<Surface>> windows;
    windows.push_back(std::make_unique<CountingWindow>());
    windows.push_back(std::make_unique<CountingWindow>());
    const auto lines = [&](std::size_t i) {
        return static_cast<CountingWindow&>(*windows[i]).Lines();
    };
    {
        ExtraPages pages(ctx, windows);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while ((lines(0) == 0 || lines(1) == 0) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_GT(lines(0), 0);
        EXPECT_GT(lines(1), 0);
        EXPECT_EQ(ctx.FontPline.use_count(), 3);
    }
    EXPECT_EQ(ctx.FontPline.get(), font);
    EXPECT_EQ(ctx.FontPline.use_count(), 1);
    EXPECT_EQ(ctx.PoemList.size(), 4u);
    SetRng(nullptr);
}

} // namespace
} // namespace veska::test
