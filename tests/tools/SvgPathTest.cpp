// SVG path data as pen strokes: every command form a plotter font uses,
// curves flattened within their tolerance, and malformed data refused.
#include "tools/fontc/SvgPath.h"

#include "base/Errors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace veska::fontc {
namespace {

using ::testing::HasSubstr;

std::vector<std::vector<std::pair<double, double>>> Pairs(const std::vector<SvgStroke>& strokes) {
    std::vector<std::vector<std::pair<double, double>>> out;
    for (const SvgStroke& s : strokes) {
        out.emplace_back();
        for (const Point& p : s)
            out.back().emplace_back(p.x, p.y);
    }
    return out;
}

TEST(SvgPath, StraightCommandsAbsoluteAndRelative) {
    using P = std::vector<std::vector<std::pair<double, double>>>;
    struct Case {
        const char* data;
        P strokes;
    } cases[] = {
        {"M 1 2 L 3 4", {{{1, 2}, {3, 4}}}},
        // Pairs after a moveto are linetos; relative ones stay relative.
        {"M1,2 3,4 5,6", {{{1, 2}, {3, 4}, {5, 6}}}},
        {"m 1 2 3 4 l 1 1", {{{1, 2}, {4, 6}, {5, 7}}}},
        {"M 0 0 H 5 V 2 h -1 v -1", {{{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 1}}}},
        // Terse numbers: signs and a second decimal point start a new number.
        {"M.5.5L1-2e1", {{{0.5, 0.5}, {1, -20}}}},
        {"M 1e+1 +2 L 1E-1 0", {{{10, 2}, {0.1, 0}}}},
        // A new moveto starts a new stroke; a relative one from the last point.
        {"M 0 0 L 1 0 m 0 1 l 1 0", {{{0, 0}, {1, 0}}, {{1, 1}, {2, 1}}}},
        // Closepath returns to the start; drawing on starts a new stroke there.
        {"M 0 0 L 2 0 L 2 2 Z L 0 3", {{{0, 0}, {2, 0}, {2, 2}, {0, 0}}, {{0, 0}, {0, 3}}}},
        {"M 0 0 L 2 0 z m 1 1 l 1 0", {{{0, 0}, {2, 0}, {0, 0}}, {{1, 1}, {2, 1}}}},
        // A lone moveto, or a segment of no length, is a dot.
        {"M 4 5", {{{4, 5}}}},
        {"M 4 5 L 4 5 M 6 7", {{{4, 5}}, {{6, 7}}}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pairs(ParseSvgPath(c.data, 0.01)), c.strokes) << c.data;
}

double CubicAt(double a, double b, double c, double d, double t) {
    const double u = 1 - t;
    return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
}

// The largest distance from the true curve to the flattened stroke.
double WorstDeviation(const SvgStroke& s, Point p0, Point p1, Point p2, Point p3) {
    double worst = 0;
    for (int k = 0; k <= 400; ++k) {
        const double t = k / 400.0;
        const Point q{CubicAt(p0.x, p1.x, p2.x, p3.x, t), CubicAt(p0.y, p1.y, p2.y, p3.y, t)};
        double best = 1e300;
        for (std::size_t i = 0; i + 1 < s.size(); ++i) {
            const Point a = s[i], b = s[i + 1];
            const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
            double u = len2 > 0 ? ((q.x - a.x) * dx + (q.y - a.y) * dy) / len2 : 0;
            u = std::clamp(u, 0.0, 1.0);
            best = std::min(best, std::hypot(a.x + u * dx - q.x, a.y + u * dy - q.y));
        }
        worst = std::max(worst, best);
    }
    return worst;
}

TEST(SvgPath, CurvesAreFlattenedWithinTheirToleranceInEveryForm) {
    // One quarter-circle-like cubic, written in each form; the quadratic and
    // smooth forms are given as their equivalent cubics.
    struct Case {
        const char* data;
        Point p0, p1, p2, p3;
    } cases[] = {
        {"M 0 0 C 0 50 50 100 100 100", {0, 0}, {0, 50}, {50, 100}, {100, 100}},
        {"m 10 10 c 0 50 50 100 100 100", {10, 10}, {10, 60}, {60, 110}, {110, 110}},
        // A quadratic with its control point at (0, 100).
        {"M 0 0 Q 0 100 100 100", {0, 0}, {0, 200.0 / 3}, {100.0 / 3, 100}, {100, 100}},
        {"M 0 0 q 0 100 100 100", {0, 0}, {0, 200.0 / 3}, {100.0 / 3, 100}, {100, 100}},
    };
    for (double flatness : {1.0, 0.05}) {
        for (const Case& c : cases) {
            const auto strokes = ParseSvgPath(c.data, flatness);
            ASSERT_EQ(strokes.size(), 1u) << c.data;
            const SvgStroke& s = strokes[0];
            EXPECT_GT(s.size(), flatness < 0.1 ? 30u : 3u) << c.data;
            EXPECT_DOUBLE_EQ(s.front().x, c.p0.x);
            EXPECT_DOUBLE_EQ(s.back().x, c.p3.x);
            EXPECT_DOUBLE_EQ(s.back().y, c.p3.y);
            EXPECT_LE(WorstDeviation(s, c.p0, c.p1, c.p2, c.p3), flatness) << c.data;
        }
    }
}

TEST(SvgPath, SmoothCurvesMirrorTheControlPointBefore) {
    // S after C mirrors C's second control point through the joint: the
    // second half is the first turned half a circle about (100, 0).
    auto s = ParseSvgPath("M 0 0 C 0 50 50 50 100 0 S 200 -50 200 0", 0.01)[0];
    auto t = ParseSvgPath("M 100 0 C 150 -50 200 -50 200 0", 0.01)[0];
    EXPECT_NEAR(s.back().x, 200, 1e-12);
    // The lowest point of the smooth half is the mirrored curve's.
    double low = 0, lowMirrored = 0;
    for (const Point& p : s)
        low = std::min(low, p.y);
    for (const Point& p : t)
        lowMirrored = std::min(lowMirrored, p.y);
    EXPECT_NEAR(low, lowMirrored, 0.02);
    EXPECT_LT(low, -30);
    // T after Q mirrors Q's control point; without a curve before, S and T
    // take the current point as their first control point (a straight run).
    auto q = ParseSvgPath("M 0 0 Q 50 50 100 0 T 200 0", 0.01)[0];
    double qLow = 0;
    for (const Point& p : q)
        qLow = std::min(qLow, p.y);
    EXPECT_NEAR(qLow, -25, 0.05);
    auto straight = ParseSvgPath("M 0 0 T 100 0", 0.01)[0];
    for (const Point& p : straight)
        EXPECT_NEAR(p.y, 0, 1e-12);
}

TEST(SvgPath, MalformedDataIsRefusedWithTheCommandAndPosition) {
    struct Case {
        const char* data;
        const char* message;
    } cases[] = {
        {"L 1 2", "path data at character 1: the path must begin with a moveto"},
        {"M 1", "the command \"M\" expects a number here"},
        {"M 1 2 L 3 x", "path data at character 11: the command \"L\" expects a number here"},
        {"M 0 0 A 5 5 0 0 1 10 10", "path data at character 7: elliptical arcs (A, a)"},
        {"M 0 0 K 1 1", "unknown path command \"K\""},
        {"M 0 0 Z 1", "a number after a closepath"},
        {"M 1e999 0", "a number out of range"},
    };
    for (const Case& c : cases) {
        std::string message;
        try {
            ParseSvgPath(c.data, 0.1);
        } catch (const Exception& e) {
            message = e.what();
        }
        EXPECT_THAT(message, HasSubstr(c.message)) << c.data;
    }
}

} // namespace
} // namespace veska::fontc
