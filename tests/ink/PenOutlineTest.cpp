// The shaded pen's outline: its width follows the direction (full going
// down, the hairline going up), never drops below the hairline, grows with
// the stroke without changing what it already had, and ends round.
#include "ink/PenOutline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace veska {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr PenShade kPen{1.0, 3.0};

std::vector<InkPoint> Line(double dx, double dy, double length) {
    const double l = std::hypot(dx, dy);
    return {{100, 100}, {100 + dx / l * length, 100 + dy / l * length}};
}

std::vector<InkPoint> Circle(double radius, double turns, std::size_t corners) {
    std::vector<InkPoint> points;
    for (std::size_t i = 0; i <= corners; ++i) {
        const double t = 2 * kPi * turns * static_cast<double>(i) / static_cast<double>(corners);
        points.push_back({100 + radius * std::cos(t), 100 + radius * std::sin(t)});
    }
    return points;
}

double WidestOf(const PenOutline& outline) {
    double widest = 0;
    for (const PenSample& s : outline.Samples())
        widest = std::max(widest, s.Width);
    return widest;
}

// The settled width, straight strokes long enough to settle: page pixels,
// y growing downwards.
struct DirectionCase {
    std::string Name;
    double Dx, Dy;
    double Down; // the downward share of the direction, 0 for none
};

TEST(PenOutline, AStraightStrokeSettlesAtTheWidthItsDirectionAsksFor) {
    const std::vector<DirectionCase> cases = {
        {"down", 0, 1, 1},
        {"up", 0, -1, 0},
        {"right", 1, 0, 0},
        {"left", -1, 0, 0},
        {"down and right", 1, 1, std::sqrt(0.5)},
        {"down and left", -1, 1, std::sqrt(0.5)},
        {"up and right, a join", 2, -1, 0},
        {"down along a slant", std::sin(0.3), std::cos(0.3), std::cos(0.3)},
    };
    for (const DirectionCase& c : cases) {
        PenOutline outline(kPen);
        outline.Build(Line(c.Dx, c.Dy, 60));
        const double expected = kPen.Hair + (kPen.Full - kPen.Hair) * c.Down * c.Down;
        EXPECT_NEAR(outline.Samples().back().Width, expected, 0.02) << c.Name;
        EXPECT_NEAR(outline.SettledWidth(c.Dx, c.Dy), expected, 1e-9) << c.Name;
        // The pen touches down on the hairline and swells from there.
        EXPECT_EQ(outline.Samples().front().Width, kPen.Hair) << c.Name;
    }
}

TEST(PenOutline, StrokesGoingDownAreWiderThanTheSameStrokesGoingUp) {
    for (double angle = 10; angle <= 170; angle += 20) {
        const double dx = std::cos(angle * kPi / 180);
        const double dy = std::sin(angle * kPi / 180);
        for (const double length : {4.0, 12.0, 40.0}) {
            PenOutline down(kPen);
            PenOutline up(kPen);
            down.Build(Line(dx, dy, length));
            up.Build(Line(dx, -dy, length));
            EXPECT_GT(WidestOf(down), WidestOf(up)) << "angle " << angle << " length " << length;
            EXPECT_EQ(WidestOf(up), kPen.Hair) << "angle " << angle << " length " << length;
            // Steeper than 30 degrees and longer than a swell, clearly wider.
            if (angle >= 30 && angle <= 150 && length > PenOutline::kSwell * kPen.Full) {
                EXPECT_GT(WidestOf(down), kPen.Hair + 0.2 * (kPen.Full - kPen.Hair))
                    << "angle " << angle << " length " << length;
            }
        }
    }
}

TEST(PenOutline, TheWidthStaysBetweenTheHairlineAndTheFullWidthAndChangesSmoothly) {
    struct Case {
        std::string Name;
        std::vector<InkPoint> Vertices;
        PenShade Pen;
    };
    std::vector<InkPoint> zigzag;
    for (int i = 0; i < 20; ++i)
        zigzag.push_back({10.0 + 3 * i, i % 2 == 0 ? 10.0 : 30.0});
    const std::vector<Case> cases = {
        {"circle", Circle(20, 1.5, 60), kPen},
        {"small circle", Circle(3, 2, 12), kPen},
        {"zigzag", zigzag, kPen},
        {"bold, large", Circle(60, 1, 90), {2, 8}},
        {"a full width under the hairline", Circle(20, 1, 40), {2, 1}},
    };
    for (const Case& c : cases) {
        PenOutline outline(c.Pen);
        outline.Build(c.Vertices);
        const double full = std::max(c.Pen.Full, c.Pen.Hair);
        ASSERT_FALSE(outline.Samples().empty()) << c.Name;
        const PenSample* last = nullptr;
        for (const PenSample& s : outline.Samples()) {
            EXPECT_GE(s.Width, c.Pen.Hair) << c.Name;
            EXPECT_LE(s.Width, full + 1e-9) << c.Name;
            if (last != nullptr) {
                // Within a swell length the width moves by less than the
                // whole difference: no jump at a corner.
                const double travelled = std::hypot(s.At.X - last->At.X, s.At.Y - last->At.Y);
                const double most =
                    (full - c.Pen.Hair) * (1 - std::exp(-travelled / (PenOutline::kSwell * full)));
                EXPECT_LE(std::abs(s.Width - last->Width), most + 1e-9) << c.Name;
            }
            last = &s;
        }
    }
}

TEST(PenOutline, AStrokeGrownCornerByCornerKeepsTheOutlineItHad) {
    // Whatever corner the stroke has grown to, its outline is the start of
    // the finished stroke's: shown step by step, it ends as drawn in one go.
    std::vector<InkPoint> stroke = Circle(25, 1.3, 40);
    stroke.push_back({stroke.back().X + 0.4, stroke.back().Y + 30});
    stroke.push_back({stroke.back().X + 9, stroke.back().Y - 12});
    PenOutline whole(kPen);
    whole.Build(stroke);
    for (std::size_t count = 2; count <= stroke.size(); ++count) {
        PenOutline grown(kPen);
        grown.Build(std::span(stroke.data(), count));
        ASSERT_LE(grown.Points().size(), whole.Points().size()) << count;
        ASSERT_LE(grown.Samples().size(), whole.Samples().size()) << count;
        for (std::size_t i = 0; i < grown.Points().size(); ++i) {
            ASSERT_EQ(grown.Points()[i].X, whole.Points()[i].X) << count << " point " << i;
            ASSERT_EQ(grown.Points()[i].Y, whole.Points()[i].Y) << count << " point " << i;
        }
        for (std::size_t i = 0; i < grown.Samples().size(); ++i)
            ASSERT_EQ(grown.Samples()[i].Width, whole.Samples()[i].Width) << count;
    }
}

// The signed area of a run of points, positive turning as the discs do.
double Area(std::span<const InkPoint> polygon) {
    double twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const InkPoint& a = polygon[i];
        const InkPoint& b = polygon[(i + 1) % polygon.size()];
        twice += a.X * b.Y - b.X * a.Y;
    }
    return twice / 2;
}

TEST(PenOutline, EveryPieceTurnsTheSameWaySoThatTheNonzeroRuleFillsTheirUnion) {
    PenOutline outline(kPen);
    outline.Build(Circle(15, 1.2, 30));
    ASSERT_EQ(outline.Runs().size(), outline.Boxes().size());
    std::size_t at = 0;
    for (std::size_t i = 0; i < outline.Runs().size(); ++i) {
        const auto piece = outline.Points().subspan(at, outline.Runs()[i]);
        EXPECT_GT(Area(piece), 0) << "piece " << i;
        for (const InkPoint& p : piece) {
            EXPECT_GE(p.X, outline.Boxes()[i].Left);
            EXPECT_LE(p.X, outline.Boxes()[i].Right);
            EXPECT_GE(p.Y, outline.Boxes()[i].Top);
            EXPECT_LE(p.Y, outline.Boxes()[i].Bottom);
        }
        at += outline.Runs()[i];
    }
    EXPECT_EQ(at, outline.Points().size());
}

TEST(PenOutline, TheEndsAreRound) {
    // Straight strokes: the outline reaches half the width beyond each end,
    // straight on, and no point lies further than half the width from the
    // stroke, as a square end's corners would.
    for (const auto& [dx, dy] : {std::pair{0.0, 1.0}, {1.0, -1.0}, {-3.0, 1.0}, {1.0, 0.2}}) {
        PenOutline outline(kPen);
        const std::vector<InkPoint> line = Line(dx, dy, 30);
        outline.Build(line);
        const InkPoint a = line.front();
        const InkPoint b = line.back();
        const double ux = (b.X - a.X) / 30;
        const double uy = (b.Y - a.Y) / 30;
        const double startHalf = outline.Samples().front().Width / 2;
        const double endHalf = outline.Samples().back().Width / 2;
        double beyondEnd = 0;
        double beforeStart = 0;
        for (const InkPoint& p : outline.Points()) {
            const double along = (p.X - a.X) * ux + (p.Y - a.Y) * uy;
            beyondEnd = std::max(beyondEnd, along - 30);
            beforeStart = std::max(beforeStart, -along);
            // The nearest point of the stroke, and the pen's width there.
            const double t = std::clamp(along, 0.0, 30.0);
            const double off = std::hypot(p.X - (a.X + ux * t), p.Y - (a.Y + uy * t));
            EXPECT_LE(off, kPen.Full / 2 + 1e-9);
        }
        EXPECT_NEAR(beyondEnd, endHalf, 0.05) << dx << "," << dy;
        EXPECT_NEAR(beforeStart, startHalf, 0.05) << dx << "," << dy;
    }
}

TEST(PenOutline, AStrokeThatNeverMovesHasNoOutline) {
    PenOutline outline(kPen);
    outline.Build(std::vector<InkPoint>{{5, 5}, {5, 5}, {5, 5}});
    EXPECT_TRUE(outline.Points().empty());
    EXPECT_TRUE(outline.Samples().empty());
    outline.Build({});
    EXPECT_TRUE(outline.Runs().empty());
}

} // namespace
} // namespace veska
