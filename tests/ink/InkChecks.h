// Checks every front end's ink must pass, whatever vector painter draws it.
// A front end's test calls them with its own offscreen page.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ink/OffscreenInk.h"

namespace veska::test {

struct StraightStroke {
    std::int32_t StepX; // one step of the pen, in pixels
    std::int32_t StepY;
    std::int32_t Width;
};

// Angles from flat to steep, both diagonals, thin to bold.
inline const StraightStroke kStraightStrokes[] = {
    {2, 0, 1},  {0, 2, 2}, {1, 1, 1},  {2, 1, 1}, {2, 1, 2},
    {3, -2, 2}, {1, 3, 4}, {-3, 1, 3}, {2, 2, 6},
};

inline std::int32_t Green(TColor c) {
    return static_cast<std::int32_t>((c >> 8) & 0xFF);
}

// The checks below take `shade`: 0 for the even pen, else the shaded pen
// (SetPenShade) with a hairline of the pen's width and a full width of
// `shade` times that.
inline void SetPen(Canvas& canvas, std::int32_t width, double shade) {
    canvas.SetPenWidth(width);
    canvas.SetPenShade(width, shade * width);
}

// A straight stroke that the pen walks in many short steps, each shown, must
// show the same pixels as the same stroke drawn in one move, within `tolerance`
// levels: where one step meets the next no rim is inked twice (no dark bead)
// and none is left out. Away from the ends, so that the caps do not count.
// When `antialiased`, non-axis strokes show intermediate colours.
inline void ExpectNoBeads(const OffscreenPageMaker& make, std::int32_t tolerance, bool antialiased,
                          double shade = 0) {
    constexpr std::int32_t kSize = 160;
    constexpr std::int32_t kSteps = 30;
    constexpr TColor kPaper = 0xFFFFFF;
    constexpr TColor kInk = 0x000000;
    for (const StraightStroke& s : kStraightStrokes) {
        const std::string name = "step (" + std::to_string(s.StepX) + ", " +
                                 std::to_string(s.StepY) + ") width " + std::to_string(s.Width);
        const std::int32_t x0 = kSize / 2 - s.StepX * kSteps / 2;
        const std::int32_t y0 = kSize / 2 - s.StepY * kSteps / 2;
        std::unique_ptr<OffscreenPage> walked = make({kSize, kSize});
        std::unique_ptr<OffscreenPage> whole = make({kSize, kSize});
        for (OffscreenPage* page : {walked.get(), whole.get()}) {
            Canvas& c = page->PageCanvas();
            c.FillRect(0, 0, kSize, kSize, kPaper);
            c.SetPenColor(kInk);
            SetPen(c, s.Width, shade);
            c.MoveTo(x0, y0);
        }
        // Each step is looked at, as a window's frame would after it.
        for (std::int32_t i = 1; i <= kSteps; ++i) {
            walked->PageCanvas().LineTo(x0 + s.StepX * i, y0 + s.StepY * i);
            walked->Pixels();
        }
        whole->PageCanvas().LineTo(x0 + s.StepX * kSteps, y0 + s.StepY * kSteps);
        const MemoryCanvas a = walked->Pixels();
        const MemoryCanvas b = whole->Pixels();

        // The middle third of the stroke, and the pixels beside it.
        const std::int32_t reach = static_cast<std::int32_t>(std::max(1.0, shade) * s.Width) + 3;
        std::int32_t worst = 0;
        std::int32_t darkest = 255;
        bool between = false;
        for (std::int32_t i = kSteps / 3; i <= 2 * kSteps / 3; ++i) {
            const std::int32_t cx = x0 + s.StepX * i;
            const std::int32_t cy = y0 + s.StepY * i;
            for (std::int32_t y = cy - reach; y <= cy + reach; ++y) {
                for (std::int32_t x = cx - reach; x <= cx + reach; ++x) {
                    const std::int32_t g = Green(a.Pixel(x, y));
                    worst = std::max(worst, std::abs(g - Green(b.Pixel(x, y))));
                    darkest = std::min(darkest, g);
                    between = between || (g > 20 && g < 235);
                }
            }
        }
        EXPECT_LE(worst, tolerance) << name;
        EXPECT_LE(darkest, 64) << name << ": the stroke is not inked";
        if (antialiased && s.StepX != 0 && s.StepY != 0) {
            EXPECT_TRUE(between) << name << ": not antialiased";
        }
    }
}

// A curved stroke, walked as the pen walks it (steps of under a pixel, each
// ending on a whole pixel, a window frame after every few), must show what
// the same steps show when the page is looked at only once they are all
// taken: a shape that changes while it grows leaves no trace of its earlier
// forms, and where the stroke comes back over itself its rim is not inked
// twice. And the ink must pass through every point the pen stood on.
inline void ExpectCurvesGrowWithoutTrace(const OffscreenPageMaker& make, std::int32_t tolerance,
                                         double shade = 0) {
    constexpr std::int32_t kSize = 200;
    constexpr double kPi = 3.14159265358979323846;
    constexpr TColor kPaper = 0xFFFFFF;
    constexpr TColor kInk = 0x000000;
    struct Curve {
        double Radius;
        double Turns;       // an arc, most of a circle, spirals over themselves
        double Shrink;      // of the radius per turn
        std::int32_t Width; // of the pen
        std::int32_t Frame; // steps between two looks
    };
    // No curve ends on the pixel it began on: a painter given that one path
    // in one go may close it with a join where the pen made two round ends.
    const Curve curves[] = {{30, 0.5, 0, 1, 1},
                            {60, 0.95, 0, 2, 3},
                            {70, 2.5, 20, 3, 5},
                            {8, 1.6, 3, 2, 1},
                            {45, 1.5, 10, 5, 2}};
    for (const Curve& c : curves) {
        const std::string name = "radius " + std::to_string(c.Radius) + " turns " +
                                 std::to_string(c.Turns) + " width " + std::to_string(c.Width);
        std::unique_ptr<OffscreenPage> shown = make({kSize, kSize});
        std::unique_ptr<OffscreenPage> once = make({kSize, kSize});
        const auto point = [&](double t) {
            const double r = c.Radius - c.Shrink * t / (2 * kPi);
            return std::pair{static_cast<std::int32_t>(std::lround(kSize / 2 + r * std::cos(t))),
                             static_cast<std::int32_t>(std::lround(kSize / 2 + r * std::sin(t)))};
        };
        const auto [x0, y0] = point(0);
        for (OffscreenPage* page : {shown.get(), once.get()}) {
            Canvas& canvas = page->PageCanvas();
            canvas.FillRect(0, 0, kSize, kSize, kPaper);
            canvas.SetPenColor(kInk);
            SetPen(canvas, c.Width, shade);
            canvas.MoveTo(x0, y0);
        }
        const double end = c.Turns * 2 * kPi;
        const double step = 0.7 / c.Radius;
        std::vector<std::pair<std::int32_t, std::int32_t>> stood;
        std::int32_t steps = 0;
        for (double t = step; t <= end; t += step) {
            const auto [x, y] = point(t);
            stood.push_back({x, y});
            shown->PageCanvas().LineTo(x, y);
            once->PageCanvas().LineTo(x, y);
            if (++steps % c.Frame == 0) shown->Pixels();
        }
        const MemoryCanvas a = shown->Pixels();
        const MemoryCanvas b = once->Pixels();
        std::int32_t worst = 0;
        for (std::int32_t y = 0; y < kSize; ++y) {
            for (std::int32_t x = 0; x < kSize; ++x) {
                worst = std::max(worst, std::abs(Green(a.Pixel(x, y)) - Green(b.Pixel(x, y))));
            }
        }
        EXPECT_LE(worst, tolerance) << name;
        // The pixel a pen point names, or one beside it, is well inked.
        std::int32_t missed = 0;
        for (const auto& [x, y] : stood) {
            std::int32_t darkest = 255;
            for (std::int32_t dy = -1; dy <= 1; ++dy) {
                for (std::int32_t dx = -1; dx <= 1; ++dx) {
                    darkest = std::min(darkest, Green(a.Pixel(x + dx, y + dy)));
                }
            }
            if (darkest > 128) ++missed;
        }
        EXPECT_EQ(missed, 0) << name << ": pen points off the ink";
    }
}

// A stroke planned before its first step (the drawer plans every one) ends
// as the same steps end unplanned, and while it is walked shows no ink away
// from the steps taken: only pixels within the pen's reach of them. A walk
// that leaves its plan is drawn as walked.
inline void ExpectPlannedStrokesGrowAsWalked(const OffscreenPageMaker& make, std::int32_t tolerance,
                                             double shade = 0) {
    constexpr double kPi = 3.14159265358979323846;
    using Steps = std::vector<CanvasPoint>;
    const auto spiral = [&](double radius, double turns, double shrink) {
        Steps steps;
        for (double t = 0; t <= turns * 2 * kPi; t += 0.7 / radius) {
            const double r = radius - shrink * t / (2 * kPi);
            steps.push_back({static_cast<std::int32_t>(std::lround(100 + r * std::cos(t))),
                             static_cast<std::int32_t>(std::lround(100 + r * std::sin(t)))});
        }
        return steps;
    };
    // Out to the right, down a little and back: the way back runs close to
    // the way out and must not show before the pen gets there.
    Steps hairpin;
    for (std::int32_t x = 30; x <= 170; ++x)
        hairpin.push_back({x, 90});
    for (std::int32_t y = 91; y <= 100; ++y)
        hairpin.push_back({170, y});
    for (std::int32_t x = 169; x >= 30; --x)
        hairpin.push_back({x, 100});
    // A long slanting line across a large page, as a picture has: its box is
    // mostly empty, and it is drawn without a layer of its box's size.
    Steps slant;
    for (std::int32_t x = 20; x <= 600; ++x)
        slant.push_back({x, 20 + x * 7 / 10});
    struct Case {
        std::string Name;
        Steps Walk;
        std::int32_t Width;
        std::size_t LeaveAt; // the walk leaves its plan here (0: never)
        std::int32_t Size = 200;
    };
    const std::vector<Case> cases = {
        {"spiral", spiral(70, 2.5, 20), 3, 0},
        {"small spiral", spiral(8, 1.6, 3), 2, 0},
        {"hairpin", hairpin, 1, 0},
        {"hairpin, bold", hairpin, 4, 0},
        {"spiral left", spiral(50, 1.2, 5), 2, 200},
        {"long slant", slant, 3, 0, 640},
    };
    for (const Case& c : cases) {
        const std::int32_t kSize = c.Size;
        std::unique_ptr<OffscreenPage> planned = make({kSize, kSize});
        std::unique_ptr<OffscreenPage> walked = make({kSize, kSize});
        // What the walk does after leaving its plan: a straight line away.
        Steps taken = c.Walk;
        Steps plan(c.Walk.begin() + 1, c.Walk.end());
        if (c.LeaveAt != 0) {
            for (std::size_t i = c.LeaveAt; i < taken.size(); ++i)
                taken[i] = {taken[c.LeaveAt - 1].X + static_cast<std::int32_t>(i - c.LeaveAt),
                            taken[c.LeaveAt - 1].Y};
        }
        for (OffscreenPage* page : {planned.get(), walked.get()}) {
            Canvas& canvas = page->PageCanvas();
            canvas.FillRect(0, 0, kSize, kSize, 0xFFFFFF);
            canvas.SetPenColor(0x000000);
            SetPen(canvas, c.Width, shade);
            canvas.MoveTo(taken[0].X, taken[0].Y);
        }
        planned->PageCanvas().PlanStroke(plan);
        const std::size_t half = taken.size() / 2;
        for (std::size_t i = 1; i < taken.size(); ++i) {
            planned->PageCanvas().LineTo(taken[i].X, taken[i].Y);
            walked->PageCanvas().LineTo(taken[i].X, taken[i].Y);
            if (i % 4 == 0) planned->Pixels();
            if (i != half) continue;
            // Half way: every inked pixel lies within the pen's reach of a step
            // taken.
            const MemoryCanvas now = planned->Pixels();
            // The ink of a pen point lies around the point's pixel (even
            // widths: around its lower right corner, as GDI's pen square).
            const double reach = std::max(1.0, shade) * c.Width / 2.0 + 2.5;
            const double centre = c.Width % 2 == 0 ? 1.0 : 0.5;
            std::int32_t stray = 0;
            for (std::int32_t y = 0; y < kSize; ++y) {
                for (std::int32_t x = 0; x < kSize; ++x) {
                    if (Green(now.Pixel(x, y)) > 200) continue;
                    bool near = false;
                    for (std::size_t k = 0; k <= i && !near; ++k) {
                        const double dx = x + 0.5 - (taken[k].X + centre);
                        const double dy = y + 0.5 - (taken[k].Y + centre);
                        near = dx * dx + dy * dy <= reach * reach;
                    }
                    stray += !near;
                }
            }
            EXPECT_EQ(stray, 0) << c.Name << ": ink ahead of the pen half way";
        }
        planned->PageCanvas().MoveTo(0, 0);
        walked->PageCanvas().MoveTo(0, 0);
        const MemoryCanvas a = planned->Pixels();
        const MemoryCanvas b = walked->Pixels();
        std::int32_t worst = 0;
        for (std::int32_t y = 0; y < kSize; ++y) {
            for (std::int32_t x = 0; x < kSize; ++x)
                worst = std::max(worst, std::abs(Green(a.Pixel(x, y)) - Green(b.Pixel(x, y))));
        }
        EXPECT_LE(worst, tolerance) << c.Name;
    }
}

// As on the line canvas, a line of one pixel marks a dot (the drawer starts
// every stroke with one, so that a stroke of one point leaves a dot) and a
// line of no length draws nothing, however many times it is drawn.
inline void ExpectDotsAreInked(const OffscreenPageMaker& make, double shade = 0) {
    constexpr std::int32_t kSize = 40;
    for (const std::int32_t width : {1, 2, 5}) {
        for (const std::int32_t length : {0, 1}) {
            const std::unique_ptr<OffscreenPage> page = make({kSize, kSize});
            Canvas& c = page->PageCanvas();
            c.FillRect(0, 0, kSize, kSize, 0xFFFFFF);
            c.SetPenColor(0x000000);
            SetPen(c, width, shade);
            c.MoveTo(20, 20);
            for (std::int32_t i = 0; i < 3; ++i)
                c.LineTo(20 + length, 20);
            c.MoveTo(30, 30);
            const MemoryCanvas pixels = page->Pixels();
            std::int32_t inked = 0;
            for (std::int32_t y = 0; y < kSize; ++y) {
                for (std::int32_t x = 0; x < kSize; ++x) {
                    const bool dark = Green(pixels.Pixel(x, y)) < 128;
                    inked += dark;
                    if (dark) {
                        EXPECT_LE(std::abs(x - 20) + std::abs(y - 20), width + 2)
                            << "width " << width << ": ink away from the dot at " << x << ", " << y;
                    }
                }
            }
            if (length == 0) {
                EXPECT_EQ(inked, 0) << "width " << width << ": a line of no length inked";
            } else {
                EXPECT_GE(inked, 1) << "width " << width << ": no dot";
            }
        }
    }
}

// The shaded pen's line is full going down and a hairline going up; the
// even pen's is the same both ways. Measured as the ink across a row half
// way along two long vertical strokes, walked as the drawer walks them.
inline void ExpectShadedStrokesSwellGoingDown(const OffscreenPageMaker& make) {
    constexpr std::int32_t kSize = 120;
    for (const double shade : {0.0, 4.0}) {
        const std::unique_ptr<OffscreenPage> page = make({kSize, kSize});
        Canvas& c = page->PageCanvas();
        c.FillRect(0, 0, kSize, kSize, 0xFFFFFF);
        c.SetPenColor(0x000000);
        SetPen(c, 1, shade);
        const auto walk = [&](std::int32_t x, std::int32_t from, std::int32_t to) {
            std::vector<CanvasPoint> steps;
            for (std::int32_t y = from; y != to; y += to > from ? 1 : -1)
                steps.push_back({x, y + (to > from ? 1 : -1)});
            c.MoveTo(x, from);
            c.PlanStroke(steps);
            for (const CanvasPoint& p : steps) {
                c.LineTo(p.X, p.Y);
                page->Pixels();
            }
            c.MoveTo(0, 0);
        };
        walk(40, 20, 100); // down
        walk(80, 100, 20); // up
        const MemoryCanvas pixels = page->Pixels();
        const auto ink = [&](std::int32_t x0) {
            std::int32_t sum = 0;
            for (std::int32_t x = x0 - 8; x <= x0 + 8; ++x)
                sum += 255 - Green(pixels.Pixel(x, 60));
            return sum / 255.0;
        };
        const std::string name = shade == 0 ? "even" : "shaded";
        EXPECT_NEAR(ink(80), 1.0, 0.2) << name << ": the upstroke is not a hairline";
        if (shade == 0) {
            EXPECT_NEAR(ink(40), 1.0, 0.2) << name;
        } else {
            EXPECT_NEAR(ink(40), 4.0, 0.3) << name << ": the downstroke is not full";
        }
    }
}

// The page the ink draws on is the page the file gets, colour for colour.
inline void ExpectFillsKeepTheirColours(const OffscreenPageMaker& make) {
    const std::unique_ptr<OffscreenPage> page = make({8, 6});
    page->PageCanvas().FillRect(0, 0, 8, 6, 0x123456);
    page->PageCanvas().FillRect(2, 1, 5, 3, 0x00ABCDEF);
    const MemoryCanvas pixels = page->Pixels();
    EXPECT_EQ(pixels.Pixel(0, 0), 0x123456u);
    EXPECT_EQ(pixels.Pixel(2, 1), 0xABCDEFu);
    EXPECT_EQ(pixels.Pixel(4, 2), 0xABCDEFu);
    EXPECT_EQ(pixels.Pixel(5, 2), 0x123456u);
}

} // namespace veska::test
