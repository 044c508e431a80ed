#include "ink/ScheduledCanvas.h"

#include <gtest/gtest.h>

#include <deque>
#include <sstream>
#include <string>
#include <vector>

namespace veska {
namespace {

// Every call it gets, as text.
class LogCanvas : public Canvas {
public:
    void FillRect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b,
                  TColor c) override {
        Log() << "fill " << l << ',' << t << ',' << r << ',' << b << ' ' << c;
    }
    void SetPenColor(TColor c) override { Log() << "color " << c; }
    void SetPenWidth(std::int32_t w) override { Log() << "width " << w; }
    void MoveTo(std::int32_t x, std::int32_t y) override { Log() << "move " << x << ',' << y; }
    void LineTo(std::int32_t x, std::int32_t y) override { Log() << "line " << x << ',' << y; }
    void PlanStroke(std::span<const CanvasPoint> points) override {
        std::ostringstream& text = Log();
        text << "plan";
        for (const CanvasPoint& p : points)
            text << ' ' << p.X << ',' << p.Y;
    }
    std::vector<std::string> Take() {
        std::vector<std::string> calls;
        for (const std::ostringstream& call : calls_)
            calls.push_back(call.str());
        calls_.clear();
        return calls;
    }

private:
    std::ostringstream& Log() { return calls_.emplace_back(); }
    std::deque<std::ostringstream> calls_;
};

using Calls = std::vector<std::string>;

TEST(ScheduledCanvas, PlaysEachCallInOrderOnceItsTimeHasCome) {
    ScheduledCanvas ahead({});
    LogCanvas screen;
    EXPECT_EQ(ahead.NextDue(), ScheduledCanvas::kNothing);
    // Before the pen's clock is known, calls are due at once.
    ahead.FillRect(0, 0, 10, 20, 0x123456);
    ahead.SetPenWidth(2);
    ahead.ShowAt(1000);
    ahead.SetPenColor(7);
    ahead.MoveTo(1, 2);
    const std::vector<CanvasPoint> plan{{3, 4}, {5, 6}};
    ahead.PlanStroke(plan);
    ahead.ShowAt(2000);
    ahead.LineTo(3, 4);
    // The pen's clock started again after falling behind: this waits for
    // the call before it.
    ahead.ShowAt(1500);
    ahead.LineTo(5, 6);

    ahead.PlayDue(999, screen);
    EXPECT_EQ(screen.Take(), (Calls{"fill 0,0,10,20 1193046", "width 2"}));
    EXPECT_EQ(ahead.NextDue(), 1000);
    ahead.PlayDue(1999, screen);
    EXPECT_EQ(screen.Take(), (Calls{"color 7", "move 1,2", "plan 3,4 5,6"}));
    EXPECT_EQ(ahead.NextDue(), 2000);
    ahead.PlayDue(2000, screen);
    EXPECT_EQ(screen.Take(), (Calls{"line 3,4", "line 5,6"}));
    EXPECT_EQ(ahead.NextDue(), ScheduledCanvas::kNothing);
    ahead.PlayDue(5000, screen);
    EXPECT_TRUE(screen.Take().empty());
}

TEST(ScheduledCanvas, WakesTheShowingThreadWhenACallComesAfterNoneWaited) {
    std::vector<std::int64_t> wakes;
    ScheduledCanvas ahead([&](std::int64_t due) { wakes.push_back(due); });
    LogCanvas screen;
    ahead.ShowAt(100);
    ahead.MoveTo(0, 0);
    ahead.ShowAt(200);
    ahead.LineTo(1, 1);
    EXPECT_EQ(wakes, (std::vector<std::int64_t>{100}));
    ahead.PlayDue(150, screen);
    // Still waiting: the showing thread knows when.
    ahead.LineTo(2, 2);
    EXPECT_EQ(wakes, (std::vector<std::int64_t>{100}));
    ahead.PlayDue(200, screen);
    ahead.ShowAt(300);
    ahead.LineTo(3, 3);
    EXPECT_EQ(wakes, (std::vector<std::int64_t>{100, 300}));
    EXPECT_EQ(screen.Take(), (Calls{"move 0,0", "line 1,1", "line 2,2"}));
}

} // namespace
} // namespace veska
