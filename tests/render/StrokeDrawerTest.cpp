#include "render/StrokeDrawer.h"

#include "tests/render/RecordingCanvas.h"
#include "tests/support/RecordingPacer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

namespace veska {
namespace {

using test::Line;
using test::Move;
using test::RecordingCanvas;

struct V {
    double x, y, pen;
};
constexpr V kLiftV{0, 0, 0};

void Fill(TPline& path, std::initializer_list<V> vertices) {
    for (const V& v : vertices)
        path.AddValues({v.x, v.y, v.pen});
}

struct Fixture {
    RecordingCanvas canvas;
    RecordingPacer pacer;
    StrokeDrawer drawer{canvas, pacer};
    TPline path{3};

    void Draw(std::initializer_list<V> vertices, double speed) {
        Fill(path, vertices);
        drawer.DrawPenPath(path, speed);
    }
};

TEST(DrawPenPath, PathsWithoutAVisitedPenDownDrawNothing) {
    for (const auto& vertices :
         {std::initializer_list<V>{{5, 5, 1}}, std::initializer_list<V>{{5, 5, 1}, kLiftV}}) {
        Fixture f;
        f.Draw(vertices, 8);
        EXPECT_TRUE(f.canvas.Calls.empty());
    }
    Fixture empty;
    empty.drawer.DrawPenPath(empty.path, 8);
    EXPECT_TRUE(empty.canvas.Calls.empty());
}

TEST(DrawPenPath, LoneFirstVertexIsADotAndALoneFinalPointIsNot) {
    Fixture f;
    f.Draw({{3, 4, 1}, kLiftV, {20, 30, 1}, kLiftV}, 8);
    EXPECT_EQ(f.canvas.Calls, (std::vector<test::CanvasCall>{Move(3, 4), Line(4, 4)}));
    // Total 0 inside the loop: 1 / 0.1 and 0.
    EXPECT_EQ(f.drawer.StepsPerPause, 10);
    EXPECT_EQ(f.drawer.PauseLength, 0);
}

TEST(DrawPenPath, LineOfTwoAndAHalfStepsTakesThreeSteps) {
    // Speed 80: steps of at most 10 pixels. The line (0,0)-(15,20) is 25 long.
    Fixture f;
    f.Draw({{0, 0, 1}, {15, 20, 1}, kLiftV}, 80);
    EXPECT_EQ(f.canvas.Calls, (std::vector<test::CanvasCall>{Move(0, 0), Line(1, 0), Line(6, 8),
                                                             Line(12, 16), Line(15, 20)}));
}

TEST(DrawPenPath, StepLengthIsAnEighthOfTheSpeed) {
    struct Case {
        double speed;
        std::int64_t steps; // for a 40 pixel line
    };
    for (const Case c : {Case{8, 40}, Case{80, 4}, Case{200, 2}, Case{5, 64}}) {
        Fixture f;
        f.Draw({{0, 0, 1}, {40, 0, 1}, kLiftV}, c.speed);
        EXPECT_EQ(static_cast<std::int64_t>(f.canvas.Calls.size()), 2 + c.steps) << c.speed;
        EXPECT_EQ(f.canvas.Calls.back(), Line(40, 0));
    }
}

TEST(DrawPenPath, PointsBecomeWholePixelsHalvesToEven) {
    // Speed 8, steps of 1: x runs 0.5, 1.5, 2.5, 3.5 from 0.5 - 1 ... rounded.
    Fixture f;
    f.Draw({{0.5, 2.5, 1}, {4.5, 2.5, 1}, kLiftV}, 8);
    EXPECT_EQ(f.canvas.Calls, (std::vector<test::CanvasCall>{Move(0, 2), Line(1, 2), Line(2, 2),
                                                             Line(2, 2), Line(4, 2), Line(4, 2)}));
}

TEST(DrawPenPath, PenDownVertexAtTheCurrentPointIsAppendedAgain) {
    Fixture f;
    f.Draw({{7, 7, 1}, {7, 7, 1}, {9, 7, 1}, kLiftV}, 16);
    EXPECT_EQ(f.canvas.Calls,
              (std::vector<test::CanvasCall>{Move(7, 7), Line(8, 7), Line(7, 7), Line(9, 7)}));
}

TEST(DrawPenPath, PenValueIsRoundedHalfToEven) {
    // 0.5 rounds to 0 (lift), 1.5 to 2 (down); 0.51 down.
    Fixture f;
    f.Draw({{0, 0, 1}, {8, 0, 1.5}, {0, 10, 0.5}, {0, 10, 0.51}, {8, 10, 1}, kLiftV}, 64);
    EXPECT_EQ(f.canvas.Calls,
              (std::vector<test::CanvasCall>{Move(0, 0), Line(1, 0), Line(8, 0), Move(0, 10),
                                             Line(1, 10), Line(8, 10)}));
}

TEST(DrawPenPath, ConsecutiveLiftsDrawNothingBetweenThem) {
    Fixture f;
    f.Draw({{0, 0, 1}, {8, 0, 1}, kLiftV, {50, 50, 0}, {0, 20, 1}, {8, 20, 1}, kLiftV}, 64);
    EXPECT_EQ(f.canvas.Calls,
              (std::vector<test::CanvasCall>{Move(0, 0), Line(1, 0), Line(8, 0), Move(0, 20),
                                             Line(1, 20), Line(8, 20)}));
}

// Long lines: nearly every step is speed / 8, so M is close to 1/8.
TEST(DrawPenPath, PacingOfLongLinesInsideTheLoopAndForTheFinalStroke) {
    RecordingCanvas canvas;
    RecordingPacer pacer;
    StrokeDrawer drawer(canvas, pacer);
    // Segments drawn since the last pause, seen from inside each pause.
    std::vector<std::int64_t> gaps;
    std::size_t lastCalls = 0;
    pacer.OnPause = [&] {
        gaps.push_back(static_cast<std::int64_t>(canvas.Calls.size() - lastCalls));
        lastCalls = canvas.Calls.size();
    };
    TPline path(3);
    // 40000 steps of 10 pixels each, twice.
    Fill(path, {{0, 0, 1}, {400000, 0, 1}, kLiftV, {0, 100, 1}, {400000, 100, 1}, kLiftV});
    drawer.DrawPenPath(path, 80);

    // The first stroke, flushed inside the loop: a pause every 5 segments.
    ASSERT_EQ(pacer.Pauses().size(), 8000u + 4444u);
    EXPECT_EQ(gaps[0], 2 + 5); // MoveTo and the marking LineTo come first
    for (std::size_t i = 1; i < 8000; ++i)
        ASSERT_EQ(gaps[i], 5) << i;
    // The final stroke: StepsPerPause 8, a pause every 9 segments.
    EXPECT_EQ(gaps[8000], 2 + 9);
    for (std::size_t i = 8001; i < gaps.size(); ++i)
        ASSERT_EQ(gaps[i], 9) << i;
    for (const std::int64_t runs : pacer.Pauses())
        ASSERT_EQ(runs, 18750 + 2);
    EXPECT_EQ(drawer.StepsPerPause, 8);
    EXPECT_EQ(drawer.PauseLength, 18750);
}

TEST(DrawPenPath, TinyFinalStrokeCapsStepsPerPauseAtTheLargest32BitValue) {
    Fixture f;
    f.Draw({{0, 0, 1}, {1e-12, 0, 1}, kLiftV}, 8);
    EXPECT_EQ(f.drawer.StepsPerPause, INT32_MAX);
    EXPECT_EQ(f.drawer.PauseLength, 0);
    EXPECT_TRUE(f.pacer.Pauses().empty());
    EXPECT_EQ(f.canvas.Calls.size(), 3u);
}

TEST(DrawPenPath, NonPositiveSpeedCountsAsOne) {
    // Speed 1: steps of 1/8 pixel, 16 of them for a line of 2.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const double speed : {0.0, -5.0, nan, 1.0}) {
        Fixture f;
        f.Draw({{0, 0, 1}, {2, 0, 1}, kLiftV}, speed);
        EXPECT_EQ(f.canvas.Calls.size(), 2u + 16u) << speed;
    }
}

TEST(DrawPenPath, StopRequestedDuringAPauseEndsTheDrawing) {
    Fixture f;
    f.pacer = RecordingPacer(1);
    f.Draw({{0, 0, 1}, {100, 0, 1}, kLiftV, {0, 50, 1}, {100, 50, 1}, kLiftV}, 80);
    // StepsPerPause of a 10-step stroke of 11 points: round(1 / (100/80/11 + 0.1)) = 5.
    EXPECT_EQ(f.pacer.Pauses().size(), 1u);
    EXPECT_EQ(f.pacer.ConfirmCalls(), 1);
    EXPECT_EQ(f.canvas.Moves(), 1);
    EXPECT_EQ(f.canvas.Calls.size(), 2u + 6u);
}

TEST(DrawPenPath, RefusedStopLetsTheDrawingGoOn) {
    Fixture f;
    f.pacer = RecordingPacer(1);
    f.pacer.RefuseStops();
    f.Draw({{0, 0, 1}, {100, 0, 1}, kLiftV, {0, 50, 1}, {100, 50, 1}, kLiftV}, 80);
    EXPECT_EQ(f.pacer.ConfirmCalls(), 1);
    EXPECT_EQ(f.canvas.Moves(), 2);
    EXPECT_EQ(f.canvas.Calls.back(), Line(100, 50));
}

TEST(DrawPenPath, StopRequestedBeforeALiftEndsThePathWithoutConfirmation) {
    // The request is there from the start, but a short stroke has no pause:
    // the drawer notices it at the lift and returns without asking.
    Fixture f;
    f.pacer = RecordingPacer(0);
    f.Draw({{0, 0, 1}, {8, 0, 1}, kLiftV, {0, 50, 1}, {8, 50, 1}, kLiftV}, 64);
    EXPECT_EQ(f.canvas.Moves(), 1);
    EXPECT_EQ(f.pacer.ConfirmCalls(), 0);
}

TEST(DrawPenPath, HugeCoordinatesReachTheCanvasClampedTo32Bits) {
    Fixture f;
    f.Draw({{0, 0, 1}, {1e12, -1e12, 1}, kLiftV}, 8);
    ASSERT_FALSE(f.canvas.Calls.empty());
    EXPECT_EQ(f.canvas.Calls.back(), Line(INT32_MAX, INT32_MIN));
    // The walk of an absurdly long line is bounded.
    EXPECT_LE(static_cast<double>(f.canvas.Calls.size()), StrokeDrawer::kMaxStepsPerLine + 3);
}

TEST(DrawPenPath, WalkFarFromTheOriginEndsOnItsTarget) {
    // At 1e18 the doubles are 128 apart: steps of one pixel no longer move
    // the pen, yet the 1024-pixel line ends after the steps it needs.
    Fixture f;
    f.Draw({{1e18, 1e18, 1}, {1e18, 1e18 + 1024, 1}, kLiftV}, 8);
    ASSERT_FALSE(f.canvas.Calls.empty());
    EXPECT_LE(f.canvas.Calls.size(), 2u + 1025u);
    EXPECT_EQ(f.canvas.Calls.back(), Line(INT32_MAX, INT32_MAX));
}

TEST(DrawPenPath, AStrokeOfManyLongLinesIsWalkedInBoundedSteps) {
    // 100 joined lines of 10^6 pixels, as a huge font size makes them: each
    // line alone would take kMaxStepsPerLine steps, 13 million points walked
    // before the first pause.
    Fixture f;
    f.path.AddValues({0, 0, 1});
    for (int i = 1; i <= 100; ++i)
        f.path.AddValues({i % 2 == 1 ? 1e6 : 0.0, i * 10.0, 1});
    f.path.AddValues({0, 0, 0});
    f.drawer.DrawPenPath(f.path, 8);
    ASSERT_FALSE(f.canvas.Calls.empty());
    EXPECT_LE(static_cast<double>(f.canvas.Calls.size()),
              StrokeDrawer::kMaxStepsPerStroke + 100 + 2);
    EXPECT_EQ(f.canvas.Calls.back(), Line(0, 1000));
}

TEST(DrawPenPath, StrokesWithinAnyScreenKeepTheirExactSteps) {
    // 40 lines of 3000 pixels in one stroke at speed 1: 960000 steps of 1/8.
    Fixture f;
    f.path.AddValues({0, 0, 1});
    for (int i = 1; i <= 40; ++i)
        f.path.AddValues({i % 2 == 1 ? 3000.0 : 0.0, 0, 1});
    f.path.AddValues({0, 0, 0});
    f.drawer.DrawPenPath(f.path, 1);
    EXPECT_EQ(f.canvas.Calls.size(), 2u + 960000u);
}

TEST(DrawPenPath, LinesWithinAnyScreenKeepTheirExactSteps) {
    // 12000 pixels at speed 1: 96000 steps of 1/8, below the bound.
    Fixture f;
    f.Draw({{0, 0, 1}, {12000, 0, 1}, kLiftV}, 1);
    EXPECT_EQ(f.canvas.Calls.size(), 2u + 96000u);
}

TEST(DrawStroke, MarksTheFirstPointAndPausesAfterEveryStepsPerPausePlusOneSegments) {
    RecordingCanvas canvas;
    RecordingPacer pacer;
    StrokeDrawer drawer(canvas, pacer);
    std::vector<std::size_t> callsAtPause;
    pacer.OnPause = [&] { callsAtPause.push_back(canvas.Calls.size()); };
    drawer.StepsPerPause = 2;
    drawer.PauseLength = 7;
    TPline stroke(2);
    for (int i = 0; i < 8; ++i)
        stroke.AddValues({i * 2.0, 1.0});
    drawer.DrawStroke(stroke);
    ASSERT_EQ(canvas.Calls.size(), 2u + 7u);
    EXPECT_EQ(canvas.Calls[0], Move(0, 1));
    EXPECT_EQ(canvas.Calls[1], Line(1, 1));
    EXPECT_EQ(canvas.Calls[2], Line(2, 1));
    // Segments 3 and 6 are followed by a pause of PauseLength + 2 runs.
    EXPECT_EQ(callsAtPause, (std::vector<std::size_t>{2 + 3, 2 + 6}));
    EXPECT_EQ(pacer.Pauses(), (std::vector<std::int64_t>{9, 9}));
}

TEST(DrawStroke, FirstPointAtTheEdgeOfTheRangeStaysInIt) {
    RecordingCanvas canvas;
    RecordingPacer pacer;
    StrokeDrawer drawer(canvas, pacer);
    TPline stroke(2);
    stroke.AddValues({1e300, 5.0});
    drawer.DrawStroke(stroke);
    EXPECT_EQ(canvas.Calls,
              (std::vector<test::CanvasCall>{Move(INT32_MAX, 5), Line(INT32_MAX, 5)}));
}

} // namespace
} // namespace veska
