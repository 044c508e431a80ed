// The glyph source parser, the curve flattening and the layout rules fontc
// enforces before it writes a font.
#include "tools/fontc/CompileFont.h"
#include "tools/fontc/Flatten.h"
#include "tools/fontc/GlyphSource.h"

#include "base/Errors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace veska::fontc {
namespace {

using ::testing::HasSubstr;

std::string ErrorOf(const std::string& text) {
    try {
        ParseGlyphSource(text, "x.glyph");
    } catch (const Exception& e) {
        return e.what();
    }
    return "";
}

TEST(GlyphSource, MalformedSourcesAreRejectedWithFileLineAndReason) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"code 97\ncurve 0,0 1,x\n", "x.glyph:2: expected a point x,y but found \"1,x\""},
        {"code 97\ncurve 0,0\n", "x.glyph:2: \"curve\" needs at least two points"},
        {"code 300\nline 0,0 1,1\n", "x.glyph:1: \"code\" needs a whole number from 0 to 255"},
        {"picture 33\nline 0,0 1,1\n", "x.glyph:1: \"picture\" needs a whole number from 1 to 32"},
        {"line 0,0 1,1\n", "x.glyph:1: strokes must follow \"code N\" or \"picture N\""},
        {"code 97\nspline 0,0 1,1\n", "x.glyph:2: unknown statement \"spline\""},
        {"code 97\nline 0,0 1,1\nexit 1,1\nline 1,1 2,2\n", "x.glyph:4: \"exit\" must be the last"},
        {"code 97\nline 0,0 1,1\ncode 98\n", "x.glyph:3: \"code\" must come before the strokes"},
        {"code 97\n", "x.glyph:1: no strokes"},
        {"# nothing\n", "x.glyph:1: no \"code N\" or \"picture N\" line"},
        {"code 97\ndot 1,1 2,2\n", "x.glyph:2: \"dot\" takes 1 value(s), found 2"},
        {"  line 0,0 1,1\n", "x.glyph:1: indented line continues nothing"},
        {"code 97\nunits 0\nline 0,0 1,1\n", "x.glyph:2: \"units\" needs a positive number"},
        {"code 192\nline 0,0 1,1\nentry 0,6\n", "x.glyph:3: \"entry\" must be the first stroke"},
        {"code 192\nentry 0,6\nexit 9,6\n", "x.glyph:2: no ink besides \"entry\" and \"exit\""},
    };
    for (const Case& c : cases)
        EXPECT_THAT(ErrorOf(c.text), HasSubstr(c.message)) << c.text;
}

TEST(GlyphSource, ReadsStatementsContinuationsCommentsAndCorners) {
    GlyphSource g = ParseGlyphSource("# a small letter\r\n"
                                     "code 97   # a\r\n"
                                     "curve 0,6 2.5,9! 2.5,2\r\n"
                                     "      4,-0.5 +5,6\r\n"
                                     "dot 3,12\n"
                                     "exit 5,6\n",
                                     "097.glyph");
    EXPECT_EQ(g.entry, 97);
    EXPECT_FALSE(g.picture);
    ASSERT_EQ(g.strokes.size(), 3u);
    const auto& curve = g.strokes[0];
    EXPECT_EQ(curve.kind, StrokeKind::Curve);
    ASSERT_EQ(curve.points.size(), 5u);
    EXPECT_TRUE(curve.points[1].corner);
    EXPECT_FALSE(curve.points[2].corner);
    EXPECT_DOUBLE_EQ(curve.points[3].y, -0.5);
    EXPECT_DOUBLE_EQ(curve.points[4].x, 5.0);
    EXPECT_EQ(g.strokes[1].kind, StrokeKind::Dot);
    EXPECT_EQ(g.strokes[2].kind, StrokeKind::Exit);
    EXPECT_EQ(g.strokes[2].line, 6);
}

double NearestDistance(const std::vector<Point>& pts, Point p) {
    double best = 1e300;
    for (const Point& q : pts)
        best = std::min(best, std::hypot(q.x - p.x, q.y - p.y));
    return best;
}

TEST(Flatten, CurvePassesThroughItsPointsWithShortSegmentsAndKeepsCorners) {
    StrokeSource s;
    s.kind = StrokeKind::Curve;
    s.points = {{0, 0}, {10, 10}, {20, 0, true}, {30, 10}, {40, 0}};
    auto pts = FlattenStroke(s, 10); // 10 grid units per font unit
    ASSERT_GT(pts.size(), 20u);
    EXPECT_DOUBLE_EQ(pts.front().x, 0.0);
    EXPECT_DOUBLE_EQ(pts.back().x, 4.0);
    for (auto cp : s.points)
        EXPECT_LT(NearestDistance(pts, {cp.x / 10, cp.y / 10}), 1e-12);
    double longest = 0;
    for (std::size_t i = 1; i < pts.size(); ++i)
        longest = std::max(longest, std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y));
    EXPECT_LE(longest, kLongestSegment + 1e-12);
    // Smooth at the unmarked point (1, 1): the path turns there gently; sharp
    // at the corner (2, 0), where it turns back up at once.
    auto turnAt = [&](Point p) {
        std::size_t i = 0;
        while (std::hypot(pts[i].x - p.x, pts[i].y - p.y) > 1e-12)
            ++i;
        double a = std::atan2(pts[i].y - pts[i - 1].y, pts[i].x - pts[i - 1].x);
        double b = std::atan2(pts[i + 1].y - pts[i].y, pts[i + 1].x - pts[i].x);
        return std::fabs(std::remainder(b - a, 2 * std::numbers::pi));
    };
    EXPECT_LT(turnAt({1, 1}), 0.2);
    EXPECT_GT(turnAt({2, 0}), 1.0);
}

TEST(Flatten, DotIsASmallFilledLoopAroundItsCentre) {
    StrokeSource s;
    s.kind = StrokeKind::Dot;
    s.points = {{21, 42}};
    auto pts = FlattenStroke(s, 21);
    ASSERT_GE(pts.size(), 5u);
    double nearest = kDotRadius;
    for (const Point& p : pts) {
        const double r = std::hypot(p.x - 1, p.y - 2);
        EXPECT_LE(r, kDotRadius + 1e-12);
        nearest = std::min(nearest, r);
    }
    EXPECT_NEAR(std::hypot(pts.front().x - 1, pts.front().y - 2), kDotRadius, 1e-12);
    // The pen also passes near the middle, so a wide pen leaves no hole.
    EXPECT_LT(nearest, kDotRadius / 2);
}

GlyphSource Source(const std::string& file, const std::string& text) {
    return ParseGlyphSource(text, file);
}

std::string CompileError(const std::vector<GlyphSource>& sources) {
    try {
        CompileFont(sources);
    } catch (const Exception& e) {
        return e.what();
    }
    return "";
}

TEST(CompileFont, LaysOutDirectoryPicturesAndLifts) {
    auto font = CompileFont({
        Source("p1", "picture 1\nline 0,0 21,21\nline 0,21 21,0\n"),
        Source("p2", "picture 2\nline 0,0 21,21\n"),
        Source("a", "code 97\nline 0,6 3,9\ndot 3,13\nexit 3,9\n"),
        Source("A", "code 65\nline 1,0 5,21\n"),
        Source("q", "code 187\nseparate\nline 1,5 3,7\n"),
        Source("A", "code 192\nentry 2,6\nline 2,21 2,0\nexit 2,6\n"),
    });
    const auto& v = font.vertices;
    EXPECT_EQ(font.pictureCount, 2);
    auto entry = [&](int code) { return std::pair{v[code].x, v[code].y}; };
    EXPECT_EQ(entry(3), (std::pair{0.0, 0.0})); // ends the picture table
    EXPECT_EQ(entry(66), (std::pair{0.0, 0.0}));
    // Picture 1: lift, two strokes with a lift between, lift.
    EXPECT_EQ(entry(1), (std::pair{256.0, 262.0}));
    EXPECT_DOUBLE_EQ(v[256].y, -1);
    EXPECT_DOUBLE_EQ(v[257].x, 0);
    EXPECT_DOUBLE_EQ(v[258].y, 1);
    EXPECT_DOUBLE_EQ(v[259].y, -1);
    EXPECT_DOUBLE_EQ(v[262].y, -1);
    // The small letter keeps its first and last points (no lifts around it),
    // and its dot lies between lifts.
    auto [first, last] = entry(97);
    EXPECT_DOUBLE_EQ(v[static_cast<std::size_t>(first)].y, 6.0 / 21);
    EXPECT_DOUBLE_EQ(v[static_cast<std::size_t>(last)].y, 9.0 / 21);
    EXPECT_DOUBLE_EQ(v[static_cast<std::size_t>(first) + 2].y, -1);
    EXPECT_DOUBLE_EQ(v[static_cast<std::size_t>(last) - 1].y, -1);
    // A separate glyph stands between lifts.
    EXPECT_DOUBLE_EQ(v[static_cast<std::size_t>(v[187].x)].y, -1);
    EXPECT_DOUBLE_EQ(v[static_cast<std::size_t>(v[187].y)].y, -1);
    // A capital joined at a point of its own: point, lift, strokes, lift, point.
    const auto a = static_cast<std::size_t>(v[192].x);
    EXPECT_DOUBLE_EQ(v[a].y, 6.0 / 21);
    EXPECT_DOUBLE_EQ(v[a + 1].y, -1);
    EXPECT_DOUBLE_EQ(v[a + 2].y, 1.0);
    EXPECT_EQ(static_cast<std::size_t>(v[192].y), a + 5);
    EXPECT_EQ(v.size(), a + 6);
}

TEST(CompileFont, BrokenLayoutsAreRejected) {
    struct Case {
        std::vector<GlyphSource> sources;
        const char* message;
    } cases[] = {
        {{Source("p1", "picture 1\nline 0,0 1,1\n"), Source("p3", "picture 3\nline 0,0 1,1\n")},
         "p3:1: pictures must be numbered from 1 without gaps; picture 2 is missing"},
        {{Source("a", "code 97\nline 0,0 1,1\n"), Source("b", "code 97\nline 0,0 1,2\n")},
         "b:1: code 97 is already defined in a"},
        {{Source("t", "code 9\nline 0,0 1,1\n")}, "t:1: code 9 belongs to the picture table"},
        {{Source("g", "code 103\ncurve 0,6 2,-25 4,6\n")}, "g:2: point at y = "},
        {{Source("i", "code 105\nline 0,6 3,9\ndot 3,13\n")},
         "i:3: a joined letter must end where the next letter joins"},
        {{Source("p", "picture 1\nline 30,30 0,0 10,10\n")},
         "p:2: a picture must not start at its rightmost or topmost point"},
    };
    for (const Case& c : cases)
        EXPECT_THAT(CompileError(c.sources), HasSubstr(c.message));
}

} // namespace
} // namespace veska::fontc
