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
        {"code 97\nform alt\nline 0,0 1,1\n", "x.glyph:2: \"form\" must follow the main form"},
        {"code 97\nline 0,0 1,1\nform medial\nline 0,0 1,1\n", "x.glyph:3: \"form\" is \"alt\""},
        {"code 97\nline 0,0 1,1\nform alt\n", "x.glyph:3: no strokes"},
        {"code 97\nline 0,0 1,1\nform alt\nentry 0,6\n", "x.glyph:4: no ink besides"},
        {"picture 1\nline 0,0 1,1\nform alt\nline 0,0 1,1\n", "x.glyph:3: a picture has one form"},
        {"picture 1\nline 0,0 1,1\nmark dot 1,1\n", "x.glyph:3: a picture has no marks"},
        {"code 97\nline 0,0 1,1\nmark exit 1,1\n", "x.glyph:3: \"mark\" takes a curve, a line"},
        {"code 97\nline 0,0 1,1\nmark\n", "x.glyph:3: \"mark\" needs a stroke after it"},
        {"code 97\nmark dot 1,1\n", "x.glyph:2: no stroke of the letter besides its marks"},
        {"code 97\nline 0,0 1,1\nmark dot 1,1\nline 1,1 2,2\n",
         "x.glyph:4: the marks come after the letter's strokes"},
        {"code 97\nline 0,0[ 1,1[\n", "x.glyph:2: \"[\" marks where the letter begins"},
        {"code 97\nline 0,0 1,1\nline 1,1[ 2,2\n",
         "x.glyph:3: \"[\" marks where the letter begins"},
        {"code 97\nline 0,0] 1,1\nline 1,1 2,2\n", "x.glyph:2: \"]\" marks where the letter ends"},
        {"code 97\nline 0,0] 1,1[\n", "x.glyph:2: \"[\" must not come after \"]\""},
        {"code 97\nline 0,0!! 1,1\n", "x.glyph:2: a point carries the same mark twice"},
        {"code 97\nline 0,0 1,1\nmark dot 1,1]\n", "x.glyph:3: \"dot\" takes a plain point"},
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
    // Nothing follows the last glyph but the table of forms, which starts
    // there.
    EXPECT_EQ(v.back().x, static_cast<double>(a + 6));
    EXPECT_DOUBLE_EQ(v[a + 6].x, kFormTableMagic);
}

TEST(GlyphSource, ReadsFurtherFormsMarksAndTheLettersEnds) {
    GlyphSource g = ParseGlyphSource("code 105\n"
                                     "curve 0,4.5 2,9![ 2,1 3,0] 5,4.5\n"
                                     "mark dot 2,12\n"
                                     "form alt\n"
                                     "line 0,4.5 2,9 2,0]![\n"
                                     "form final\n"
                                     "line 0,4.5 2,9[ 2,0\n"
                                     "mark line 1,11 3,11\n"
                                     "exit 2,0\n",
                                     "105.glyph");
    ASSERT_EQ(g.strokes.size(), 2u);
    const auto& body = g.strokes[0].points;
    EXPECT_TRUE(body[1].corner && body[1].bodyFrom && !body[1].bodyTo);
    EXPECT_TRUE(body[3].bodyTo && !body[3].corner);
    EXPECT_FALSE(g.strokes[0].mark);
    EXPECT_TRUE(g.strokes[1].mark);
    ASSERT_EQ(g.forms.size(), 2u);
    EXPECT_EQ(g.forms[0].place, FormPlace::Alternate);
    EXPECT_EQ(g.forms[0].line, 4);
    const auto& alt = g.forms[0].strokes.at(0).points.at(2);
    EXPECT_TRUE(alt.corner && alt.bodyFrom && alt.bodyTo);
    EXPECT_EQ(g.forms[1].place, FormPlace::Final);
    ASSERT_EQ(g.forms[1].strokes.size(), 3u);
    EXPECT_TRUE(g.forms[1].strokes[1].mark);
    EXPECT_EQ(g.forms[1].strokes[2].kind, StrokeKind::Exit);
}

TEST(CompileFont, FurtherFormsFollowTheDirectorysStrokesAndTheTableNamesEveryForm) {
    auto font = CompileFont({
        Source("p1", "picture 1\nline 0,0 21,21\n"),
        Source("i", "code 105\ncurve 0,4.5 2,9![ 2,1 3,0] 5,4.5\nmark dot 2,12\n"
                    "form final\nline 0,4.5 2,9[ 2,0 3,0.5\n"),
        Source("n", "code 110\nline 0,4.5 2,9 2,0 5,4.5\nform alt\nline 0,4.5 3,9 3,0 6,4.5\n"),
        Source("A", "code 65\nline 1,0 5,21\n"),
    });
    const auto& v = font.vertices;
    // Every glyph has its main form, the directory's, in the table; the
    // further forms lie after the directory's strokes.
    ASSERT_EQ(font.forms.size(), 5u);
    const auto at = [&](std::int32_t i) { return v[static_cast<std::size_t>(i)]; };
    const GlyphForm& A = font.forms[0];
    EXPECT_EQ(A.Code, 65);
    const GlyphForm& i = font.forms[1];
    const GlyphForm& iFinal = font.forms[2];
    const GlyphForm& n = font.forms[3];
    const GlyphForm& nAlt = font.forms[4];
    EXPECT_EQ(i.Code, 105);
    EXPECT_EQ(i.Place, FormPlace::Main);
    EXPECT_EQ(iFinal.Place, FormPlace::Final);
    EXPECT_EQ(n.Place, FormPlace::Main);
    EXPECT_EQ(nAlt.Place, FormPlace::Alternate);
    for (const GlyphForm* main : {&A, &i, &n}) {
        EXPECT_EQ(v[static_cast<std::size_t>(main->Code)].x, main->First);
        EXPECT_EQ(v[static_cast<std::size_t>(main->Code)].y, main->Last);
    }
    EXPECT_GT(iFinal.First, n.Last);
    EXPECT_GT(nAlt.First, iFinal.Last);
    // "[" and "]" name the points of the letter proper.
    EXPECT_DOUBLE_EQ(at(i.BodyFrom).y, 9.0 / 21);
    EXPECT_DOUBLE_EQ(at(i.BodyTo).x, 3.0 / 21);
    EXPECT_DOUBLE_EQ(at(i.BodyTo).y, 0.0);
    // The dot is written after the word; the pen then comes back to the end
    // of the letter's stroke, where the next letter joins.
    EXPECT_LT(i.MarksFrom, i.MarksTo);
    EXPECT_DOUBLE_EQ(at(i.MarksFrom - 1).y, -1);
    EXPECT_NEAR(at(i.MarksFrom).y, 12.0 / 21, 0.05);
    EXPECT_DOUBLE_EQ(at(i.MarksTo + 1).y, -1);
    EXPECT_EQ(i.Last, i.MarksTo + 2);
    EXPECT_DOUBLE_EQ(at(i.Last).x, 5.0 / 21);
    EXPECT_DOUBLE_EQ(at(i.Last).y, 4.5 / 21);
    // Without "]" the letter runs to its last point; without marks, none.
    EXPECT_EQ(iFinal.BodyTo, iFinal.Last);
    EXPECT_GT(iFinal.MarksFrom, iFinal.MarksTo);
    EXPECT_EQ(n.BodyFrom, n.First);
    // The table reads back as the forms compiled.
    TPline pline(2);
    for (const Point& p : v)
        pline.AddValues({p.x, p.y});
    std::string why;
    const FontForms forms = FontForms::Read(&pline, &why);
    EXPECT_TRUE(forms.HasTable()) << why;
    ASSERT_EQ(forms.Of(105).size(), 2u);
    EXPECT_EQ(forms.Of(105)[1].First, iFinal.First);
    EXPECT_EQ(forms.Of(110)[1].BodyTo, nAlt.BodyTo);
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
        {{Source("B", "code 66\nline 1,0 1,21\nmark dot 5,5\n")},
         "B:3: marks are written after a word: only joined letters have them"},
        {{Source("n", "code 110\nline 0,0 1,1\nform alt\nline 0,6 3,9\ndot 3,13\n")},
         "n:5: a joined letter must end where the next letter joins"},
    };
    for (const Case& c : cases)
        EXPECT_THAT(CompileError(c.sources), HasSubstr(c.message));
}

} // namespace
} // namespace veska::fontc
