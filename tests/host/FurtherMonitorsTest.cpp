// The pages of further monitors: which poems they take, and that their
// workers write and stop with the run. Runs under ThreadSanitizer in the
// project's test script.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include "HostFakes.h"
#include "base/Random.h"
#include "host/FurtherMonitors.h"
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

TEST(PoemSharingTest, AMonitorThatComesLaterJoinsAndOneThatGoesFreesItsPoem) {
    PoemSharing sharing(1);
    sharing.Show(0, 0);
    std::int32_t candidate = 0;
    const auto inOrder = [&] { return candidate++ % 3; };
    EXPECT_EQ(sharing.Choose(1, 3, inOrder), 1);
    EXPECT_EQ(sharing.Choose(2, 3, inOrder), 2);
    sharing.Leave(1);
    // Poem 1 is free again; 0 and 2 are shown.
    candidate = 0;
    EXPECT_EQ(sharing.Choose(3, 3, inOrder), 1);
}

// What the workers drew, counted where the test's thread may read it safely,
// also after the windows are gone.
struct Drawn {
    mutable std::mutex mutex;
    int lines = 0;
    int Lines() const {
        const std::lock_guard lock(mutex);
        return lines;
    }
};

// A window whose canvas only counts what its worker draws.
class CountingWindow : public Surface, public Canvas {
public:
    explicit CountingWindow(Drawn& drawn) : drawn_(drawn) {}
    Canvas& PageCanvas() override { return *this; }
    ScreenSize PageSize() override { return {320, 240}; }
    NativeHandle Handle() override { return 0; }
    void FillRect(std::int32_t, std::int32_t, std::int32_t, std::int32_t, TColor) override {}
    void SetPenColor(TColor) override {}
    void SetPenWidth(std::int32_t) override {}
    void MoveTo(std::int32_t, std::int32_t) override {}
    void LineTo(std::int32_t, std::int32_t) override {
        const std::lock_guard lock(drawn_.mutex);
        ++drawn_.lines;
    }

private:
    Drawn& drawn_;
};

class ExtraPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetRng(std::make_unique<DefaultRandom>(3));
        folder.WriteFont(3);
        folder.WritePoems(5);
        TSaverSettings s;
        s.Speed = 400;
        s.SpeedDraw = 2000;
        s.PoemNumber = 1;
        folder.WriteSettings(s);
        system.executable = folder.Executable();
        ASSERT_TRUE(FormCreate(ctx));
    }
    void TearDown() override { SetRng(nullptr); }

    // Waits up to 10 s for every one of `drawn` to draw.
    static bool AllDraw(const std::vector<const Drawn*>& drawn) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        const auto all = [&] {
            return std::all_of(drawn.begin(), drawn.end(),
                               [](const Drawn* d) { return d->Lines() > 0; });
        };
        while (!all() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return all();
    }
    static std::vector<std::unique_ptr<Surface>> TwoWindows(Drawn& first, Drawn& second) {
        std::vector<std::unique_ptr<Surface>> windows;
        windows.push_back(std::make_unique<CountingWindow>(first));
        windows.push_back(std::make_unique<CountingWindow>(second));
        return windows;
    }
    static int Total(const std::vector<const Drawn*>& drawn) {
        int n = 0;
        for (const Drawn* d : drawn)
            n += d->Lines();
        return n;
    }

    ProgramFolder folder;
    FakeApp app;
    FakeSystem system;
    RunContext ctx{app, system};
};

TEST_F(ExtraPagesTest, EachFurtherMonitorWritesUntilTheRunStops) {
    const std::int32_t primaryPoem = ctx.Settings.PoemNumber;
    Drawn first;
    Drawn second;
    {
        ExtraPages pages(ctx, TwoWindows(first, second));
        EXPECT_NE(ctx.Sharing, nullptr);
        EXPECT_TRUE(AllDraw({&first, &second}));
    }
    // Stopped and joined: nothing draws any more, and the primary's poem
    // number and data are its own.
    const int after = Total({&first, &second});
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Total({&first, &second}), after);
    EXPECT_EQ(ctx.Settings.PoemNumber, primaryPoem);
    EXPECT_EQ(ctx.Sharing, nullptr);
    EXPECT_EQ(ctx.PoemList.size(), 5u);
}

// A monitor that comes during the run gets a page from then on (the first
// one that comes starts the table of poems); one that goes stops drawing at
// once and its window is closed, while the others go on.
TEST_F(ExtraPagesTest, MonitorsThatComeAndGoGetAndLoseTheirPages) {
    Drawn early;
    Drawn late;
    ExtraPages pages(ctx, {});
    EXPECT_EQ(ctx.Sharing, nullptr);
    auto window = std::make_unique<CountingWindow>(early);
    Surface& earlyWindow = *window;
    pages.Opened(std::move(window));
    EXPECT_NE(ctx.Sharing, nullptr);
    pages.Opened(std::make_unique<CountingWindow>(late));
    EXPECT_EQ(pages.Count(), 2u);
    ASSERT_TRUE(AllDraw({&early, &late}));

    pages.Closing(earlyWindow);
    EXPECT_EQ(pages.Count(), 1u);
    const int stopped = early.Lines();
    const int going = late.Lines();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (late.Lines() == going && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GT(late.Lines(), going);
    EXPECT_EQ(early.Lines(), stopped);
}

// The further monitors write with the poems and the font the primary read at
// its start: the files are not read again (they may be gone by then), and the
// primary's data stay its own when the workers end.
TEST_F(ExtraPagesTest, FurtherMonitorsWriteWithTheDataThePrimaryRead) {
    const TPline* font = ctx.FontPline.get();
    std::filesystem::remove(folder.Font());
    std::filesystem::remove(folder.Poems());
    Drawn first;
    Drawn second;
    {
        ExtraPages pages(ctx, TwoWindows(first, second));
        EXPECT_TRUE(AllDraw({&first, &second}));
        EXPECT_EQ(ctx.FontPline.use_count(), 3);
    }
    EXPECT_EQ(ctx.FontPline.get(), font);
    EXPECT_EQ(ctx.FontPline.use_count(), 1);
    EXPECT_EQ(ctx.PoemList.size(), 5u);
}

} // namespace
} // namespace veska::test
