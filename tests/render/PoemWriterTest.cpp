#include "render/PoemWriter.h"

#include "base/Errors.h"
#include "ink/MemoryCanvas.h"
#include "render/Geometry.h"
#include "render/Pacer.h"
#include "tests/render/FontFixture.h"
#include "tests/render/RecordingCanvas.h"
#include "tests/render/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace veska {
namespace {

using test::FontBuilder;
using test::kLift;
using test::kNoTilt;
using test::ScriptedRandom;

constexpr double kPi = std::numbers::pi;

struct V {
    double x, y, pen;
};

// Glyphs with exact, easy coordinates.
std::unique_ptr<TPline> BoxFont() {
    return FontBuilder()
        .Set('a', {{0, 0}, {0.4, 0.5}})
        .Set('b', {{0, 0.5}, {0.3, 0}})
        .Set('A', {{0, 0}, {0.5, 0.6}})
        .Set('B', {{0, 0}, {0.4, 0.6}})
        .Set('1', {{0, 0}, {0.1, 0.6}})
        .Set('2', {{0, 0.6}, {0.3, 0}})
        .Set('l', {{0, 0}, {0, 1}})
        .Set('j', {{0, 0.5}, {0, -0.5}})
        .Set('\t', {{0, 0.2}, {0.2, 0.2}})
        .Set(0xE0, {{0, 0}, {0.4, 0.5}}) // Cyrillic small a in 1251
        .Set(0xC0, {{0, 0}, {0.5, 0.6}}) // Cyrillic capital A in 1251
        .SetRaw('n', 400, 300)           // a glyph without vertices
        .Build();
}

std::size_t Characters(const std::vector<std::string>& poem) {
    std::size_t n = 0;
    for (const std::string& line : poem)
        n += line.size();
    return n;
}

// No jitter and (almost exactly) no tilt: the path is the layout scaled,
// shifted and flipped.
ScriptedRandom Plain(const std::vector<std::string>& poem) {
    std::vector<double> reals(Characters(poem), 0.0);
    reals.push_back(kNoTilt);
    return ScriptedRandom(reals);
}

std::vector<V> Layout(const std::vector<std::string>& poem, const TPline* font,
                      RandomSource& random, WritingStyle style = {}, std::int32_t width = 800,
                      std::int32_t height = 600) {
    TPline path(3);
    BuildPoemPath(poem, font, style, width, height, random, path);
    std::vector<V> v;
    for (std::int32_t i = 0; i < path.Count(); ++i) {
        const double* p = path.GetVertex(i);
        v.push_back({p[0], p[1], p[2]});
    }
    return v;
}

std::vector<V> Layout(const std::vector<std::string>& poem, const TPline* font,
                      WritingStyle style = {}, std::int32_t width = 800,
                      std::int32_t height = 600) {
    ScriptedRandom random = Plain(poem);
    return Layout(poem, font, random, style, width, height);
}

std::vector<V> Points(const std::vector<V>& path) {
    std::vector<V> points;
    for (const V& v : path) {
        if (v.pen >= 1) points.push_back(v);
    }
    return points;
}

std::int64_t Strokes(const std::vector<std::string>& poem, const TPline* font) {
    TPline path(3);
    ScriptedRandom random = Plain(poem);
    BuildPoemPath(poem, font, {}, 800, 600, random, path);
    test::RecordingCanvas canvas;
    NullPacer pacer;
    StrokeDrawer drawer(canvas, pacer);
    drawer.DrawPenPath(path, 5);
    return canvas.Moves();
}

constexpr double kEps = 1e-9;
constexpr double kUnit = 25;            // default FontSize
constexpr double kWidthUnit = 0.7 * 25; // default WidthFactor x FontSize

TEST(BuildPoemPath, OneOrTwoSpacesLeaveTheSameGapAfterTheWord) {
    const auto font = BoxFont();
    const std::vector<V> one = Points(Layout({"ab ab"}, font.get()));
    const std::vector<V> two = Points(Layout({"ab  ab"}, font.get()));
    ASSERT_EQ(one.size(), 8u);
    ASSERT_EQ(two.size(), 8u);
    for (std::size_t i = 0; i < one.size(); ++i) {
        EXPECT_NEAR(one[i].x, two[i].x, kEps);
        EXPECT_NEAR(one[i].y, two[i].y, kEps);
    }
    // The second word starts 0.5 units after the right edge of the first (b's
    // last point).
    EXPECT_NEAR(one[4].x - one[3].x, 0.5 * kUnit, 1e-6);
}

// 'u' comes down to a foot at (0.2, 0) and leaves by a rising exit; 'f'
// leaves the same foot along the base line before it rises; 'a' is all
// exit, rising from its entry.
std::unique_ptr<TPline> ExitFont() {
    return FontBuilder()
        .Set('u', {{0, 0.2}, {0.1, 0.4}, {0.2, 0}, {0.3, 0.1}, {0.4, 0.2}})
        .Set('f', {{0, 0.2}, {0.1, 0.4}, {0.2, 0}, {0.5, 0.02}, {0.6, 0.3}})
        .Set('a', {{0, 0}, {0.4, 0.5}})
        .Set('1', {{0, 0}, {0.1, 0.6}})
        .Build();
}

TEST(BuildPoemPath, AWordsLastLetterStopsAtTheFootOfItsExit) {
    const auto font = ExitFont();
    constexpr double kUpturn = 1.0 / 21;
    constexpr double kFoot = 1.0 / 21;
    // Where the exit has risen by the upturn, on its first segment.
    const double cutX = 0.2 + kUpturn;
    // Where the flat exit has gone the length of a foot, on its first segment.
    const double flatY = 0.02 * kFoot / 0.3;
    struct Case {
        std::string text;
        std::vector<V> first; // the points of the first word, in font units
                              // from its first point (x squeezed), y upwards
        double next;          // where the next word or sign starts; 0 for none
    };
    constexpr double w = 0.7;
    const std::vector<V> cutU{
        {0, 0, 1}, {0.1 * w, 0.2, 1}, {0.2 * w, -0.2, 1}, {cutX * w, -0.2 + kUpturn, 1}};
    const std::vector<V> wholeU{
        {0, 0, 1}, {0.1 * w, 0.2, 1}, {0.2 * w, -0.2, 1}, {0.3 * w, -0.1, 1}, {0.4 * w, 0, 1}};
    const std::vector<Case> cases{
        {"u", cutU, 0},
        // The next word starts a space after the whole letter; a sign right
        // after the kept ink.
        {"u u", cutU, 0.4 * w + 0.5},
        {"u1", cutU, cutX * w},
        // Inside a word the exit joins the next letter.
        {"uu", wholeU, 0.4 * w},
        // A flat exit stops a foot's length from its lowest point.
        {"f",
         {{0, 0, 1}, {0.1 * w, 0.2, 1}, {0.2 * w, -0.2, 1}, {(0.2 + kFoot) * w, -0.2 + flatY, 1}},
         0},
        {"ff",
         {{0, 0, 1}, {0.1 * w, 0.2, 1}, {0.2 * w, -0.2, 1}, {0.5 * w, -0.18, 1}, {0.6 * w, 0.1, 1}},
         0.6 * w},
        // An exit that rises from the entry is the whole letter.
        {"a", {{0, 0, 1}, {0.4 * w, 0.5, 1}}, 0},
    };
    for (const Case& c : cases) {
        const std::vector<V> points = Points(Layout({c.text}, font.get()));
        ASSERT_GE(points.size(), c.first.size()) << c.text;
        for (std::size_t i = 0; i < c.first.size(); ++i) {
            const double x = (points[i].x - points[0].x) / kUnit;
            const double y = (points[0].y - points[i].y) / kUnit;
            EXPECT_NEAR(x, c.first[i].x, 1e-9) << c.text << " point " << i;
            EXPECT_NEAR(y, c.first[i].y, 1e-9) << c.text << " point " << i;
        }
        if (c.next > 0) {
            ASSERT_GT(points.size(), c.first.size()) << c.text;
            EXPECT_NEAR((points[c.first.size()].x - points[0].x) / kUnit, c.next, 1e-9) << c.text;
        } else if (c.text.size() == 1) {
            EXPECT_EQ(points.size(), c.first.size()) << c.text;
        }
    }
}

// Points given in grid units, 21 to the font unit.
std::vector<test::Pt> Grid(std::vector<test::Pt> pts) {
    for (test::Pt& p : pts) {
        p.X /= 21;
        p.Y /= 21;
    }
    return pts;
}

// In grid units: 'o' leaves by a flick that falls from its top at (6, 8.5)
// to the joining height; 'b' by one that falls from only 5.4; 'l' falls from
// its entry to a tick on the base line.
std::unique_ptr<TPline> FlickFont() {
    return FontBuilder()
        .Set('o', Grid({{0, 4.5}, {3, 8}, {4, 2}, {6, 8.5}, {9, 8}, {12, 4.5}}))
        .Set('b', Grid({{0, 4.5}, {3, 2}, {5, 5.4}, {8, 4.5}}))
        .Set('l', Grid({{0, 4.5}, {0.5, 2}, {1, 0.2}, {4, 9}, {3.5, 0}}))
        .Set('1', Grid({{0, 0}, {1, 12}}))
        .Build();
}

TEST(BuildPoemPath, AWordsLastLetterStopsAShortWayDownAFlickFromItsTop) {
    const auto font = FlickFont();
    constexpr double w = 0.7;
    struct Case {
        std::string text;
        std::vector<test::Pt> first; // the first letter's points, in grid units
        double next;                 // where the next word or sign starts; 0 for none
    };
    // 1.2 below the top, on the segment from (9, 8) to (12, 4.5).
    const std::vector<test::Pt> cutO{{0, 4.5}, {3, 8}, {4, 2}, {6, 8.5}, {9, 8}, {9.6, 7.3}};
    const std::vector<test::Pt> wholeO{{0, 4.5}, {3, 8}, {4, 2}, {6, 8.5}, {9, 8}, {12, 4.5}};
    const std::vector<Case> cases{
        {"o", cutO, 0},
        // The next word starts a space after the whole letter, a sign after
        // the kept ink.
        {"o o", cutO, 12 + 0.5 * 21 / w},
        {"o1", cutO, 9.6},
        // Inside a word the flick joins the next letter, even one joined low.
        {"oo", wholeO, 12},
        {"ol", wholeO, 12},
        // A flick from below the x-height's upper part is left whole.
        {"b", {{0, 4.5}, {3, 2}, {5, 5.4}, {8, 4.5}}, 0},
    };
    for (const Case& c : cases) {
        const std::vector<V> points = Points(Layout({c.text}, font.get()));
        ASSERT_GE(points.size(), c.first.size()) << c.text;
        const auto gridX = [&](const V& v) { return (v.x - points[0].x) / (kUnit * w) * 21; };
        for (std::size_t i = 0; i < c.first.size(); ++i) {
            const double y = (points[0].y - points[i].y) / kUnit * 21 + 4.5;
            EXPECT_NEAR(gridX(points[i]), c.first[i].X, 1e-6) << c.text << " point " << i;
            EXPECT_NEAR(y, c.first[i].Y, 1e-6) << c.text << " point " << i;
        }
        if (c.next > 0) {
            ASSERT_GT(points.size(), c.first.size()) << c.text;
            EXPECT_NEAR(gridX(points[c.first.size()]), c.next, 1e-6) << c.text;
        } else {
            EXPECT_EQ(points.size(), c.first.size()) << c.text;
        }
    }
}

// Small letters in grid units (21 to the font unit) that enter at (0, 4.5):
// 'n' climbs steeply to a stem's top, 'l' falls steeply to a tick on the
// base line, 'o' climbs gently to the top of a bowl; none of them leaves by
// a rising exit, but 'u' does, from its foot at (2.5, 0). 'A' starts on the
// base line, as a capital does.
std::unique_ptr<TPline> LeadInFont() {
    return FontBuilder()
        .Set('n', Grid({{0, 4.5}, {1, 6.75}, {2, 9}, {1.5, 0}}))
        .Set('l', Grid({{0, 4.5}, {0.5, 2}, {1, 0.2}, {4, 9}, {3.5, 0}}))
        .Set('o', Grid({{0, 4.5}, {3, 7}, {6, 9}, {8, 8}, {5, 0}}))
        .Set('u', Grid({{0, 4.5}, {1, 6.75}, {2, 9}, {1.8, 1}, {2.5, 0}, {4, 1.5}, {6, 4.5}}))
        .Set(0xC0, Grid({{0, 0}, {1, 18}, {2, 0}}))
        .Build();
}

TEST(BuildPoemPath, ASteepLeadInIsAShortHookAtAWordsStartAndGoneWhereTheJoinRunsLow) {
    const auto font = LeadInFont();
    constexpr double w = 0.7;
    struct Case {
        std::string text;
        std::vector<test::Pt> last; // the points of its last letter, in grid units
    };
    // The kept hook is 0.4 of the lead-in: from y = 7.2 up to the stem's top
    // at 9, and from y = 1.92 down to the tick at 0.2.
    const std::vector<test::Pt> nStart{{1.2, 7.2}, {2, 9}, {1.5, 0}};
    const std::vector<test::Pt> nWhole{{0, 4.5}, {1, 6.75}, {2, 9}, {1.5, 0}};
    const std::vector<test::Pt> lStart{{0.5 + 0.5 * 0.08 / 1.8, 1.92}, {1, 0.2}, {4, 9}, {3.5, 0}};
    const std::vector<test::Pt> lWhole{{0, 4.5}, {0.5, 2}, {1, 0.2}, {4, 9}, {3.5, 0}};
    const std::vector<test::Pt> oWhole{{0, 4.5}, {3, 7}, {6, 9}, {8, 8}, {5, 0}};
    const std::vector<Case> cases{
        {"n", nStart},
        {"l", lStart},
        // Inside a word the lead-in is the join and stays whole.
        {"nn", nWhole},
        {"ln", nWhole},
        // Every word starts afresh.
        {"n n", nStart},
        {"nn l", lStart},
        // A gentle lead-in is part of the letter's shape.
        {"o", oWhole},
        {"no", oWhole},
        // After a rising exit a letter that falls to the base line is joined
        // low: the letter before stops a foot past its lowest point, (3.5, 1)
        // where 'u' ends at 6, and the join runs from there to the tick.
        {"ul", {{3.5 - 6, 1}, {1, 0.2}, {4, 9}, {3.5, 0}}},
        // Without a rising exit before it, or when it climbs, it is whole.
        {"ol", {{5 - 8, 0}, {0, 4.5}, {0.5, 2}, {1, 0.2}, {4, 9}, {3.5, 0}}},
        {"un", {{6 - 6, 4.5}, {0, 4.5}, {1, 6.75}, {2, 9}, {1.5, 0}}},
        {"ll", lWhole},
        // A letter that does not enter at the joining height is whole.
        {"\xC0", {{0, 0}, {1, 18}, {2, 0}}},
    };
    for (const Case& c : cases) {
        const std::vector<V> points = Points(Layout({c.text}, font.get()));
        ASSERT_GE(points.size(), c.last.size()) << c.text;
        const std::size_t first = points.size() - c.last.size();
        // Measured from the letter's last point, which both forms share.
        const V& end = points.back();
        const test::Pt& endPt = c.last.back();
        for (std::size_t i = 0; i < c.last.size(); ++i) {
            const double x = (points[first + i].x - end.x) / (kUnit * w) * 21 + endPt.X;
            const double y = (end.y - points[first + i].y) / kUnit * 21 + endPt.Y;
            EXPECT_NEAR(x, c.last[i].X, 1e-6) << c.text << " point " << i;
            EXPECT_NEAR(y, c.last[i].Y, 1e-6) << c.text << " point " << i;
        }
    }
    // A word's first letter is written from its hook: nothing before it.
    EXPECT_EQ(Points(Layout({"n"}, font.get())).size(), nStart.size());
    EXPECT_EQ(Points(Layout({"nn"}, font.get())).size(), nStart.size() + nWhole.size());
}

TEST(BuildPoemPath, SmallLettersJoinAndCapitalsDigitsAndSignsStandAlone) {
    const auto font = BoxFont();
    struct Case {
        std::string text;
        std::int64_t strokes;
    };
    const Case cases[] = {
        {"ab", 1},       {"AB", 2},       {"12", 2},   {"aB", 2},  {"Ab", 2},
        {"\xE0\xE0", 1}, {"\xC0\xC0", 1}, {"a\ta", 1}, {"a b", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Strokes({c.text}, font.get()), c.strokes) << c.text;
}

TEST(BuildPoemPath, JoinedLettersFormOnePenDownRun) {
    const auto font = BoxFont();
    const std::vector<V> path = Layout({"ab"}, font.get());
    ASSERT_EQ(path.size(), 5u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(path[i].pen, 1) << i;
    EXPECT_EQ(path[4].pen, 0);
    // a's last point (0.4, 0.5) joins b's first point (0, 0.5) placed at a's
    // right edge.
    EXPECT_NEAR(path[2].x - path[0].x, 0.4 * kWidthUnit, kEps);
    EXPECT_NEAR(path[2].y, path[1].y, kEps);
}

TEST(BuildPoemPath, CapitalsAreSeparatedByLifts) {
    const auto font = BoxFont();
    const std::vector<V> path = Layout({"AB"}, font.get());
    std::vector<double> pens;
    for (const V& v : path)
        pens.push_back(v.pen);
    EXPECT_EQ(pens, (std::vector<double>{1, 1, 0, 0, 1, 1, 0, 0}));
}

TEST(BuildPoemPath, MissingGlyphIsADotHalfAUnitOnAndTheNextGlyphStartsThere) {
    const auto font = BoxFont();
    const std::vector<V> points = Points(Layout({"axa"}, font.get()));
    ASSERT_EQ(points.size(), 5u);
    const V aRight = points[1], dot = points[2], next = points[3];
    EXPECT_NEAR(dot.x - aRight.x, 0.5 * kWidthUnit, kEps);
    EXPECT_NEAR(dot.y, points[0].y, kEps); // on the base line
    EXPECT_NEAR(next.x, dot.x, kEps);
}

TEST(BuildPoemPath, WithoutAFontEveryCharacterIsADotAndNothingIsSlanted) {
    const std::vector<std::string> poem = {"ab"};
    ScriptedRandom random = Plain(poem);
    const std::vector<V> path = Layout(poem, nullptr, random, {true, 0.7, 25});
    EXPECT_EQ(random.Log(), "RRR");
    const std::vector<V> points = Points(path);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[1].x - points[0].x, 0.5 * kWidthUnit, kEps);
}

TEST(BuildPoemPath, LinesAre32AndAHalfPixelsApartAtTheDefaults) {
    const auto font = BoxFont();
    const std::vector<V> points = Points(Layout({"a", "a", " ", "a"}, font.get()));
    ASSERT_EQ(points.size(), 6u);
    EXPECT_NEAR(points[2].y - points[0].y, 32.5, 1e-6);
    // A line holding one space has no ink but takes its place.
    EXPECT_NEAR(points[4].y - points[2].y, 65, 1e-6);
    EXPECT_NEAR(points[4].x, points[0].x, 1e-6);
}

TEST(BuildPoemPath, TabIsWrittenWithItsDirectoryEntryAndJoined) {
    const auto font = BoxFont();
    const std::vector<V> path = Layout({"a\t"}, font.get());
    ASSERT_EQ(path.size(), 5u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(path[i].pen, 1);
    EXPECT_NEAR(path[2].x - path[0].x, 0.4 * kWidthUnit, kEps);
    EXPECT_NEAR(path[0].y - path[2].y, 0.2 * kUnit, kEps);
    EXPECT_NEAR(path[3].x - path[2].x, 0.2 * kWidthUnit, kEps);
}

TEST(BuildPoemPath, PenAfterACharacterWithoutInkStaysWhereItWas) {
    const auto font = BoxFont();
    // Leading spaces and a glyph without vertices leave no ink: the pen stays
    // and each space adds its half unit.
    const std::vector<V> points = Points(Layout({"a", " a", "  a", "na", "n a"}, font.get()));
    ASSERT_EQ(points.size(), 10u);
    const double left = points[0].x;
    EXPECT_NEAR(points[2].x - left, 0.5 * kUnit, 1e-6);
    EXPECT_NEAR(points[4].x - left, 1.0 * kUnit, 1e-6);
    EXPECT_NEAR(points[6].x - left, 0, 1e-6);
    EXPECT_NEAR(points[8].x - left, 0.5 * kUnit, 1e-6);
}

TEST(BuildPoemPath, ShortPoemIsCentredAndRaisedByItsHeightAboveTheBaseLine) {
    const auto font = BoxFont();
    const std::vector<V> points = Points(Layout({"ab"}, font.get()));
    double left = 1e9, top = 1e9;
    for (const V& p : points) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
    }
    const double width = 0.49 * kUnit, height = 0.5 * kUnit; // ink from x 0, y 0
    EXPECT_NEAR(left, (800 - width) / 2, 1e-6);
    EXPECT_NEAR(top, (600 - height) / 2 - height, 1e-6);
}

TEST(BuildPoemPath, PoemTallerOrWiderThanThePageIsWrittenSmallerWithinTheMargin) {
    const auto font = BoxFont();
    const std::vector<std::string> tall(40, "a");
    const std::vector<std::string> wide = {std::string(200, 'a')};
    for (const auto& poem : {tall, wide}) {
        const std::vector<V> points = Points(Layout(poem, font.get(), {}, 300, 200));
        double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
        for (const V& p : points) {
            left = std::min(left, p.x);
            top = std::min(top, p.y);
            right = std::max(right, p.x);
            bottom = std::max(bottom, p.y);
        }
        EXPECT_GE(left, 10 - 1e-6);
        EXPECT_GE(top, 10 - 1e-6);
        EXPECT_LE(right, 290 + 1e-6);
        EXPECT_LE(bottom, 190 + 1e-6);
        // As large as fits: it reaches the margin.
        EXPECT_LT(std::min({left - 10, top - 10, 290 - right, 190 - bottom}), 0.01);
    }
}

TEST(BuildPoemPath, OnAPageWithoutRoomForTheMarginTheTextKeepsTheTenPixels) {
    const auto font = BoxFont();
    const std::vector<std::string> tall(40, "a");
    const std::vector<std::string> wide = {std::string(200, 'a')};
    for (const auto& poem : {tall, wide}) {
        const bool isTall = poem.size() > 1;
        const std::vector<V> points =
            Points(Layout(poem, font.get(), {}, isTall ? 300 : 20, isTall ? 20 : 200));
        double left = 1e9, top = 1e9;
        for (const V& p : points) {
            left = std::min(left, p.x);
            top = std::min(top, p.y);
        }
        if (isTall) {
            EXPECT_NEAR(top, 10, 1e-6);
        } else {
            EXPECT_NEAR(left, 10, 1e-6);
        }
    }
}

TEST(BuildPoemPath, RandomDrawsComeInTheirOrder) {
    const auto font = BoxFont();
    const std::vector<std::string> poem = {"aB x", "1"};
    ScriptedRandom italic = Plain(poem);
    Layout(poem, font.get(), italic, {true, 0.7, 25});
    // Slant and jitter per glyph; jitter alone for the space and the dot; the
    // tilt last.
    EXPECT_EQ(italic.Log(), "I5RI5RRRI5RR");
    ScriptedRandom upright = Plain(poem);
    Layout(poem, font.get(), upright, {false, 0.7, 25});
    EXPECT_EQ(upright.Log(), "RRRRRR");
}

TEST(BuildPoemPath, ItalicSlantsEachGlyphByItsOwnAngle) {
    const auto font = BoxFont();
    for (const std::int32_t k : {0, 2, 4}) {
        ScriptedRandom random({0, kNoTilt}, {k});
        const std::vector<V> points = Points(Layout({"l"}, font.get(), random, {true, 0.7, 25}));
        ASSERT_EQ(points.size(), 2u);
        const double slope = std::sin(kPi / 26 + k * kPi / 360);
        EXPECT_NEAR(points[1].x - points[0].x, slope * kWidthUnit, 1e-9) << k;
        EXPECT_NEAR(points[0].y - points[1].y, kUnit, 1e-9) << k;
    }
}

TEST(BuildPoemPath, SlantedGlyphStillStartsAtThePen) {
    // A descender slanted to the left of 0 moves the glyph right.
    const auto font = BoxFont();
    ScriptedRandom random({0, 0, kNoTilt}, {4, 4});
    const std::vector<V> points = Points(Layout({"aj"}, font.get(), random, {true, 0.7, 25}));
    ASSERT_EQ(points.size(), 4u);
    const double slope = std::sin(kPi / 26 + 4 * kPi / 360);
    // a (slanted) ends at its right edge; j's lowest point lands there.
    EXPECT_NEAR(points[3].x, points[1].x, 1e-9);
    EXPECT_NEAR(points[2].x - points[3].x, slope * kWidthUnit, 1e-9);
}

TEST(BuildPoemPath, JitterRaisesEachCharacterByItsOwnDraw) {
    const auto font = BoxFont();
    ScriptedRandom random({0.5, 0, kNoTilt});
    const std::vector<V> points = Points(Layout({"aa"}, font.get(), random));
    ASSERT_EQ(points.size(), 4u);
    EXPECT_NEAR(points[2].y - points[0].y, 0.5 * 0.07 * kUnit, 1e-9);
}

TEST(BuildPoemPath, TiltTurnsTheWholeTextAboutThePageCentre) {
    const auto font = BoxFont();
    const std::vector<std::string> poem = {"ab", "AB"};
    const std::vector<V> straight = Layout(poem, font.get());
    std::vector<double> reals(Characters(poem), 0.0);
    reals.push_back(0); // the smallest angle, -4 degrees
    ScriptedRandom random(reals);
    const std::vector<V> tilted = Layout(poem, font.get(), random);
    ASSERT_EQ(straight.size(), tilted.size());
    const double angle = -kPi / 45 - (kNoTilt * kPi / 28 - kPi / 45);
    for (std::size_t i = 0; i < straight.size(); ++i) {
        TPoint2D p{straight[i].x, straight[i].y};
        RotatePoint(p, {400, 300}, angle);
        EXPECT_NEAR(tilted[i].x, p.X, 1e-6);
        EXPECT_NEAR(tilted[i].y, p.Y, 1e-6);
        EXPECT_EQ(tilted[i].pen, straight[i].pen);
    }
}

TEST(BuildPoemPath, CodeBeyondTheFontRaisesTheBoundsError) {
    TPline font(2);
    for (int i = 0; i < 100; ++i)
        font.AddValues({0.0, 0.0});
    TPline path(3);
    ScriptedRandom random;
    try {
        BuildPoemPath({"az"}, &font, {}, 800, 600, random, path);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "TPline.GetVertex: Index out of bounds");
    }
}

TEST(WritePoem, ReseedsFirstAndDrawsTheLaidOutPath) {
    const auto font = BoxFont();
    const std::vector<std::string> poem = {"ab"};
    ScriptedRandom random = Plain(poem);
    test::RecordingCanvas canvas;
    NullPacer pacer;
    StrokeDrawer drawer(canvas, pacer);
    WritePoem(poem, font.get(), {}, 5, 800, 600, random, drawer);
    EXPECT_EQ(random.Log(), "ZRRR");
    ASSERT_FALSE(canvas.Calls.empty());
    const std::vector<V> points = Points(Layout(poem, font.get()));
    EXPECT_EQ(canvas.Calls.front(),
              test::Move(static_cast<std::int32_t>(std::nearbyint(points[0].x)),
                         static_cast<std::int32_t>(std::nearbyint(points[0].y))));
    EXPECT_EQ(canvas.Calls.back(),
              test::Line(static_cast<std::int32_t>(std::nearbyint(points[3].x)),
                         static_cast<std::int32_t>(std::nearbyint(points[3].y))));
}

TEST(WritePoem, AbsurdFontSizeStaysWithinBoundsAndFinishes) {
    const auto font = BoxFont();
    MemoryCanvas canvas(200, 100);
    canvas.SetPenColor(0x00FFFFFF);
    NullPacer pacer;
    StrokeDrawer drawer(canvas, pacer);
    ScriptedRandom random({0.3, 0.9, 0.1});
    WritePoem({"ab", "AB"}, font.get(), {true, 0.7, 1000000000}, 5, 200, 100, random, drawer);
    EXPECT_GT(canvas.LineToCount(), 0);
}

} // namespace
} // namespace veska
