// The pen's pace: the classic one's fixed pauses, and the natural one's
// speed, which the curves slow (the two-thirds power law) and which rises and
// falls along every stroke; the lifts between strokes; and the stroke drawer
// that waits each step out.
#include "render/PenPace.h"

#include "render/StrokeDrawer.h"
#include "tests/render/RecordingCanvas.h"
#include "tests/support/RecordingPacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <string>
#include <vector>

namespace veska {
namespace {

constexpr double kLetter = 25;
constexpr double kSpeed = 5;

// A path of `length` pixels in steps of `step`: straight, or round a circle
// of `radius` (0: straight).
std::vector<TPoint2D> Walk(double length, double radius, double step = 0.6) {
    std::vector<TPoint2D> points;
    for (double s = 0; s <= length + 1e-9; s += step) {
        if (radius == 0) {
            points.push_back({100 + s, 100});
        } else {
            const double a = s / radius;
            points.push_back({100 + radius * std::sin(a), 100 + radius * (1 - std::cos(a))});
        }
    }
    return points;
}

double Duration(const std::vector<TPoint2D>& points, double speed = kSpeed,
                double letter = kLetter) {
    return NaturalDueTimes(points, speed, letter).back();
}

TEST(NaturalPace, AStraightStrokeIsFasterThanATightCurveOfTheSameLength) {
    struct Case {
        std::string Name;
        double Length;
        double Radius;
    };
    const std::vector<Case> cases = {
        {"an o's bowl", 40, 4},    {"a loop", 60, 6},       {"a wide arc", 60, 20},
        {"a long curve", 200, 15}, {"a tight hook", 20, 2}, {"a capital's sweep", 150, 40},
    };
    for (const Case& c : cases) {
        const double straight = Duration(Walk(c.Length, 0));
        const double curved = Duration(Walk(c.Length, c.Radius));
        EXPECT_GT(curved, 1.2 * straight) << c.Name;
    }
    // The tighter the curve, the slower: by the power law, roughly as the
    // cube root of the curvature.
    const double wide = Duration(Walk(100, 32));
    const double tight = Duration(Walk(100, 4));
    EXPECT_GT(tight, wide * 1.5);
    EXPECT_LT(tight, wide * 2.5);
}

TEST(NaturalPace, AStrokesSpeedRisesFromItsStartAndFallsToItsEnd) {
    for (const double length : {8.0, 30.0, 120.0, 400.0}) {
        for (const double radius : {0.0, 12.0}) {
            const std::vector<TPoint2D> points = Walk(length, radius);
            const PaceProfile profile = NaturalProfile(points, kSpeed, kLetter);
            const std::vector<double>& v = profile.Speed;
            const auto peak = std::max_element(v.begin(), v.end());
            const std::string name =
                std::to_string(length) + (radius == 0 ? " straight" : " curved");
            // Slow at both ends, the peak within.
            EXPECT_LT(v.front(), 0.2 * *peak) << name;
            EXPECT_LT(v.back(), 0.2 * *peak) << name;
            EXPECT_NE(peak, v.begin()) << name;
            EXPECT_NE(peak, v.end() - 1) << name;
            // Rising from the start, falling to the end.
            const std::size_t last = v.size() - 1;
            const auto at = [&](std::size_t k) { return std::max(k, last * k / 20); };
            for (std::size_t k = 1; k <= 2; ++k) {
                EXPECT_LT(v[at(k - 1)], v[at(k)]) << name << " " << k;
                EXPECT_LT(v[last - at(k - 1)], v[last - at(k)]) << name << " " << k;
            }
            // The first and last tenth go at a fraction of the peak.
            const std::vector<double> due = NaturalDueTimes(points, kSpeed, kLetter);
            const std::size_t tenth = points.size() / 10;
            const double peakSpeed = *peak * 1e-6; // pixels per microsecond
            const double firstSpeed = length / 10 / due[tenth];
            const double lastSpeed = length / 10 / (due.back() - due[points.size() - 1 - tenth]);
            EXPECT_LT(firstSpeed, 0.5 * peakSpeed) << name;
            EXPECT_LT(lastSpeed, 0.5 * peakSpeed) << name;
        }
    }
}

TEST(NaturalPace, TimesRiseWithThePointsAndTheSpeedSettingScalesThem) {
    const std::vector<TPoint2D> points = Walk(80, 10);
    const std::vector<double> due = NaturalDueTimes(points, kSpeed, kLetter);
    EXPECT_EQ(due.front(), 0);
    for (std::size_t i = 1; i < due.size(); ++i)
        ASSERT_GT(due[i], due[i - 1]) << i;
    // Twice the speed, half the time; the letters' size keeps the shape of
    // the pace, not its speed in pixels.
    EXPECT_NEAR(Duration(points, 2 * kSpeed), due.back() / 2, due.back() * 1e-9);
    // A point repeated takes no time.
    std::vector<TPoint2D> again = points;
    again.insert(again.begin() + 40, again[40]);
    const std::vector<double> dueAgain = NaturalDueTimes(again, kSpeed, kLetter);
    EXPECT_EQ(dueAgain[41], dueAgain[40]);
    // Nothing to walk, nothing to wait; a single point takes no time.
    EXPECT_TRUE(NaturalDueTimes({}, kSpeed, kLetter).empty());
    EXPECT_EQ(NaturalDueTimes(std::vector<TPoint2D>{{3, 4}}, kSpeed, kLetter),
              std::vector<double>{0});
}

TEST(NaturalPace, ThePenLiftsLongerBetweenWordsAndLongestAtALinesEnd) {
    const double inWord = NaturalLiftTime(UnitGap::None, true, 10, kSpeed, kLetter);
    const double mark = NaturalLiftTime(UnitGap::None, false, 10, kSpeed, kLetter);
    const double word = NaturalLiftTime(UnitGap::Space, false, 10, kSpeed, kLetter);
    const double line = NaturalLiftTime(UnitGap::Line, false, 10, kSpeed, kLetter);
    EXPECT_GT(inWord, 0);
    EXPECT_EQ(mark, inWord);
    EXPECT_GT(word, 2 * inWord);
    EXPECT_GT(line, 2 * word);
    // Further through the air takes longer, a faster pen less.
    EXPECT_GT(NaturalLiftTime(UnitGap::Space, false, 200, kSpeed, kLetter), word);
    EXPECT_NEAR(NaturalLiftTime(UnitGap::Space, false, 10, 2 * kSpeed, kLetter), word / 2, 1e-6);
}

struct ClassicCase {
    std::int32_t Count;
    std::int64_t StepsPerPause;
    std::int64_t PauseLength;
    std::vector<double> Due;
};

TEST(ClassicPace, EachPointIsDueAtTheEndOfThePauseAfterIt) {
    const std::vector<ClassicCase> cases = {
        // A pause after every second segment, each 10 + 2 microseconds.
        {6, 1, 10, {12, 12, 12, 24, 24, 24}},
        {1, 4, 18750, {0}},
        {0, 4, 18750, {}},
        // After every segment.
        {4, 0, 0, {2, 2, 4, 6}},
        // No pause within: all at the start.
        {4, 10, 5, {0, 0, 0, 0}},
    };
    for (const ClassicCase& c : cases)
        EXPECT_EQ(ClassicDueTimes(c.Count, c.StepsPerPause, c.PauseLength), c.Due) << c.Count;
}

// The drawer under the natural pace: it waits each step out, lifts between
// strokes, and still stops at the first pause after a stop request.
struct NaturalFixture {
    test::RecordingCanvas canvas;
    RecordingPacer pacer;
    StrokeDrawer drawer{canvas, pacer};
    TPline path{3};
    NaturalFixture() { drawer.SetPace(PenPace::Natural, kLetter); }
};

class DueTimes : public StrokeWatch {
public:
    void Stroke(std::span<const TPoint2D> points, std::span<const double> due,
                const PathUnit* unit) override {
        Points.emplace_back(points.begin(), points.end());
        Due.emplace_back(due.begin(), due.end());
        Units.push_back(unit);
    }
    std::vector<std::vector<TPoint2D>> Points;
    std::vector<std::vector<double>> Due;
    std::vector<const PathUnit*> Units;
};

TEST(NaturalPace, TheDrawerWaitsUntilEveryStepIsDueAndLiftsBetweenWords) {
    NaturalFixture f;
    DueTimes watch;
    f.drawer.Watch(&watch);
    PathLabels labels;
    labels.Units = {{UnitKind::Word, "ab", UnitGap::None}, {UnitKind::Word, "cd", UnitGap::Space}};
    // Two strokes of one word, then one of the next.
    for (const auto& [x, y, pen, unit] :
         std::vector<std::tuple<double, double, double, int>>{{0, 0, 1, 0},
                                                              {30, 0, 1, 0},
                                                              {0, 0, 0, 0},
                                                              {40, 0, 1, 0},
                                                              {40, 20, 1, 0},
                                                              {0, 0, 0, 0},
                                                              {80, 0, 1, 1},
                                                              {120, 10, 1, 1},
                                                              {0, 0, 0, 1}}) {
        f.path.AddValues({x, y, pen});
        labels.VertexUnit.push_back(unit);
    }
    f.drawer.DrawPenPath(f.path, kSpeed, &labels);
    ASSERT_EQ(watch.Due.size(), 3u);
    EXPECT_EQ(watch.Units[0], &labels.Units[0]);
    EXPECT_EQ(watch.Units[1], &labels.Units[0]);
    EXPECT_EQ(watch.Units[2], &labels.Units[1]);
    // Steps of at most a pixel at this speed (5 / 8 = 0.625).
    for (const auto& stroke : watch.Points)
        for (std::size_t i = 1; i < stroke.size(); ++i)
            ASSERT_LE(PointDistance(stroke[i], stroke[i - 1]), 0.625 + 1e-9);
    // The pauses add up to the strokes' times and the lifts between them,
    // each lift as the pace has it.
    const double paused = std::accumulate(f.pacer.Pauses().begin(), f.pacer.Pauses().end(), 0.0);
    EXPECT_NEAR(paused, watch.Due.back().back(), 3);
    const double liftInWord = watch.Due[1].front() - watch.Due[0].back();
    const double liftBetweenWords = watch.Due[2].front() - watch.Due[1].back();
    EXPECT_NEAR(liftInWord, NaturalLiftTime(UnitGap::None, true, 10, kSpeed, kLetter), 2);
    EXPECT_NEAR(liftBetweenWords,
                NaturalLiftTime(UnitGap::Space, false, std::hypot(40, 20), kSpeed, kLetter), 2);
    // No pause of nothing: steps due sooner than the shortest pause are
    // drawn together.
    for (const std::int64_t pause : f.pacer.Pauses())
        ASSERT_GE(pause, 1);
    EXPECT_LT(f.pacer.Pauses().size(), f.canvas.Calls.size());
}

TEST(NaturalPace, AStopRequestEndsTheStrokeAtTheNextPause) {
    NaturalFixture f;
    f.pacer = RecordingPacer(5);
    for (const auto& [x, y, pen] : std::vector<std::tuple<double, double, double>>{
             {0, 0, 1}, {300, 0, 1}, {0, 0, 0}, {0, 50, 1}, {300, 50, 1}, {0, 0, 0}})
        f.path.AddValues({x, y, pen});
    f.drawer.DrawPenPath(f.path, kSpeed);
    EXPECT_EQ(f.pacer.Pauses().size(), 5u);
    EXPECT_EQ(f.pacer.ConfirmCalls(), 1);
    // Only the first stroke was begun, and only a little of it drawn.
    EXPECT_EQ(f.canvas.Moves(), 1);
    EXPECT_LT(f.canvas.Calls.size(), 20u);
}

TEST(NaturalPace, TheClassicPaceIsTheDrawersDefault) {
    test::RecordingCanvas canvas;
    RecordingPacer pacer;
    StrokeDrawer drawer(canvas, pacer);
    EXPECT_EQ(drawer.Pace(), PenPace::Classic);
    TPline path(3);
    path.AddValues({0, 0, 1});
    path.AddValues({100, 0, 1});
    path.AddValues({0, 0, 0});
    drawer.DrawPenPath(path, 8);
    // Steps of a pixel, a pause after every StepsPerPause + 1 of them.
    EXPECT_EQ(canvas.Calls.size(), 2u + 100u);
    EXPECT_EQ(drawer.StepsPerPause, 8);
    EXPECT_EQ(pacer.Pauses(), std::vector<std::int64_t>(100 / 9, drawer.PauseLength + 2));
}

} // namespace
} // namespace veska
