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

// The classic hand, which these tests pin: the directory's glyphs as they
// stand.
constexpr WritingStyle kClassic{false, 0.7, 25, HandKind::Classic};
constexpr WritingStyle kClassicItalic{true, 0.7, 25, HandKind::Classic};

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
                      RandomSource& random, WritingStyle style = kClassic, std::int32_t width = 800,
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
                      WritingStyle style = kClassic, std::int32_t width = 800,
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
    BuildPoemPath(poem, font, kClassic, 800, 600, random, path);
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
    const std::vector<V> path = Layout(poem, nullptr, random, kClassicItalic);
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
        const std::vector<V> points = Points(Layout(poem, font.get(), kClassic, 300, 200));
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
            Points(Layout(poem, font.get(), kClassic, isTall ? 300 : 20, isTall ? 20 : 200));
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
    Layout(poem, font.get(), italic, kClassicItalic);
    // Slant and jitter per glyph; jitter alone for the space and the dot; the
    // tilt last.
    EXPECT_EQ(italic.Log(), "I5RI5RRRI5RR");
    ScriptedRandom upright = Plain(poem);
    Layout(poem, font.get(), upright, kClassic);
    EXPECT_EQ(upright.Log(), "RRRRRR");
}

TEST(BuildPoemPath, ItalicSlantsEachGlyphByItsOwnAngle) {
    const auto font = BoxFont();
    for (const std::int32_t k : {0, 2, 4}) {
        ScriptedRandom random({0, kNoTilt}, {k});
        const std::vector<V> points = Points(Layout({"l"}, font.get(), random, kClassicItalic));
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
    const std::vector<V> points = Points(Layout({"aj"}, font.get(), random, kClassicItalic));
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
    for (const HandKind hand : {HandKind::Classic, HandKind::Natural}) {
        ScriptedRandom random;
        try {
            BuildPoemPath({"az"}, &font, {false, 0.7, 25, hand}, 800, 600, random, path);
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "TPline.GetVertex: Index out of bounds");
        }
    }
}

TEST(WritePoem, ReseedsFirstAndDrawsTheLaidOutPath) {
    const auto font = BoxFont();
    const std::vector<std::string> poem = {"ab"};
    ScriptedRandom random = Plain(poem);
    test::RecordingCanvas canvas;
    NullPacer pacer;
    StrokeDrawer drawer(canvas, pacer);
    WritePoem(poem, font.get(), kClassic, 5, 800, 600, random, drawer);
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
    for (const HandKind hand : {HandKind::Classic, HandKind::Natural}) {
        ScriptedRandom random({0.3, 0.9, 0.1});
        const std::int64_t before = canvas.LineToCount();
        WritePoem({"ab", "AB"}, font.get(), {true, 0.7, 1000000000, hand}, 5, 200, 100, random,
                  drawer);
        EXPECT_GT(canvas.LineToCount(), before);
    }
}

} // namespace
} // namespace veska
