#include "render/PoemWriter.h"

#include "render/Font.h"
#include "render/Geometry.h"
#include "render/PageFit.h"
#include "render/Reserve.h"
#include "render/Vertex.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace veska {

namespace {

constexpr double kPi = std::numbers::pi;
// The writer's own lift inside a laid-out line, far below any point.
constexpr double kLineLiftY = -1000000;
// Tests that tell the writer's lifts from points at each stage.
constexpr double kLeadingLiftBelow = -999999; // removed from the start of a line
constexpr double kPathPointAbove = -99999;    // pen down when copied into the path
constexpr double kLinePitch = 1.3;
constexpr double kSpaceAdvance = 0.5;
constexpr double kJitter = 0.07;

void AddLineLift(TPline& line) {
    line.AddValues({-1.0, kLineLiftY});
}

// Codes 33 to 96 (punctuation, digits, capital Latin letters) are written as
// strokes of their own; every other code joins the point before it.
bool StandsAlone(unsigned char code) {
    return code >= 33 && code <= 96;
}

// How far a word's last letter still rises at its end (font units): a small
// upturn at the foot. The exit stroke beyond it only leads into the next
// letter, and at the end of a word readers (and OCR engines) take it for a
// comma.
constexpr double kWordEndUpturn = 1.0 / 21;

// Where the last letter of a word stops: when the glyph's last stroke ends
// in a rising exit (a run that climbs to the right from a foot after other
// ink), the number of vertices kept up to the point where the run has risen
// by kWordEndUpturn, and that point. Without such an exit, all of them.
struct WordEnd {
    std::int32_t Kept;
    TPoint2D Last;
};

WordEnd CutExitAtWordEnd(const VertexBlock& glyph) {
    const std::int32_t last = glyph.Count() - 1;
    const WordEnd whole{glyph.Count(), {}};
    if (last < 2 || IsFontLift(glyph.Point(last).Y)) return whole;
    std::int32_t foot = last;
    while (foot > 0 && !IsFontLift(glyph.Point(foot - 1).Y) &&
           glyph.Point(foot).Y > glyph.Point(foot - 1).Y &&
           glyph.Point(foot).X > glyph.Point(foot - 1).X)
        --foot;
    if (foot == last || foot == 0 || IsFontLift(glyph.Point(foot - 1).Y)) return whole;
    const double stop = glyph.Point(foot).Y + kWordEndUpturn;
    if (!(glyph.Point(last).Y > stop)) return whole;
    std::int32_t k = foot;
    while (glyph.Point(k + 1).Y <= stop)
        ++k;
    const TPoint2D a = glyph.Point(k), b = glyph.Point(k + 1);
    const double t = (stop - a.Y) / (b.Y - a.Y);
    return {k + 1, {a.X + t * (b.X - a.X), stop}};
}

void Slant(TPline& glyph, double angle) {
    const double s = std::sin(angle);
    const VertexBlock vertices(glyph);
    for (std::int32_t i = 0; i < vertices.Count(); ++i) {
        const TPoint2D p = vertices.Point(i);
        const double v[2] = {p.X + p.Y * s, p.Y};
        glyph.SetVertex(i, v);
    }
}

// Lays out one line at height lineY (font units) and appends it to the path
// in pixels.
void LayOutLine(const std::string& text, const TPline* font, const WritingStyle& style,
                double lineY, RandomSource& random, TPline& glyph, TPline& line, TPline& path) {
    line.Clear();
    double penX = 0;
    // The right edge of the line's points so far; until the line has a point
    // the pen stays where it was.
    bool hasInk = false;
    double rightEdge = 0;

    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto code = static_cast<unsigned char>(text[at]);
        const bool space = code == ' ';
        const bool nextStandsAlone =
            at + 1 < text.size() && StandsAlone(static_cast<unsigned char>(text[at + 1]));
        const bool wordEnds = at + 1 == text.size() || text[at + 1] == ' ' || nextStandsAlone;
        bool fromFont = false;
        glyph.Clear();
        if (!space) {
            fromFont = FetchStrokes(font, code, glyph);
            if (fromFont && style.Italic) {
                const std::int32_t k = random.Random(5);
                Slant(glyph, kPi / 26 + k * kPi / 360);
            }
            if (StandsAlone(code)) {
                AddLineLift(glyph);
                AddLineLift(line);
            }
        }
        const VertexBlock strokes(glyph);
        double minX = 0;
        for (std::int32_t i = 0; i < strokes.Count(); ++i) {
            const TPoint2D p = strokes.Point(i);
            if (!IsFontLift(p.Y) && p.X < minX) minX = p.X;
        }
        const double jitter = random.Random() * kJitter;
        // The word's last letter stops at its foot.
        const WordEnd end = fromFont && wordEnds && !StandsAlone(code)
                                ? CutExitAtWordEnd(strokes)
                                : WordEnd{strokes.Count(), {}};
        const double lineX = penX;
        const auto placedX = [&](double x) { return (x - minX) * style.WidthFactor + lineX; };
        for (std::int32_t i = 0; i < strokes.Count(); ++i) {
            const TPoint2D p = strokes.Point(i);
            if (IsFontLift(p.Y)) {
                AddLineLift(line);
                continue;
            }
            double x = placedX(p.X);
            if (i < end.Kept) {
                line.AddValues({x, p.Y + lineY + jitter});
            } else if (i == end.Kept) {
                const double cutX = placedX(end.Last.X);
                line.AddValues({cutX, end.Last.Y + lineY + jitter});
                // The next word starts where the whole letter would have
                // ended; a sign right after the word follows its ink.
                if (nextStandsAlone) x = cutX;
            } else if (nextStandsAlone) {
                continue;
            }
            if (!std::isnan(x) && (!hasInk || x > rightEdge)) {
                rightEdge = x;
                hasInk = true;
            }
        }
        if (hasInk) penX = rightEdge;
        if (space) {
            AddLineLift(line);
            penX += kSpaceAdvance;
        }
    }
    AddLineLift(line);

    const VertexBlock laidOut(line);
    std::int32_t first = 0;
    while (first < laidOut.Count() && laidOut.Point(first).Y < kLeadingLiftBelow)
        ++first;
    const double size = style.FontSize;
    Reserve(path, laidOut.Count() - first);
    for (std::int32_t i = first; i < laidOut.Count(); ++i) {
        const TPoint2D p = laidOut.Point(i);
        path.AddValues({p.X * size, p.Y * size, p.Y > kPathPointAbove ? 1.0 : 0.0});
    }
}

} // namespace

void BuildPoemPath(const std::vector<std::string>& poem, const TPline* font,
                   const WritingStyle& style, std::int32_t pageWidth, std::int32_t pageHeight,
                   RandomSource& random, TPline& path) {
    path.Clear();
    path.SetDimension(3);
    TPline glyph(2);
    TPline line(2);
    double lineY = 0;
    for (const std::string& text : poem) {
        LayOutLine(text, font, style, lineY, random, glyph, line, path);
        lineY -= kLinePitch;
    }

    // The tilt is drawn before the size is settled: a poem that would not
    // fit its page turned by it is written smaller, with the same draws.
    const double angle = random.Random() * kPi / 28 - kPi / 45;
    const double scale = FittingScale(VertexBlock(path), pageWidth, pageHeight, angle);
    if (scale < 1) {
        const VertexBlock laidOut(path);
        for (std::int32_t i = 0; i < laidOut.Count(); ++i) {
            const double v[3] = {laidOut.Coord(i, 0) * scale, laidOut.Coord(i, 1) * scale,
                                 laidOut.Coord(i, 2)};
            path.SetVertex(i, v);
        }
    }

    const VertexBlock vertices(path);
    const TextPlacement place =
        PlaceText(MeasureText(vertices), pageWidth, pageHeight, /*fitted=*/scale < 1);
    const TPoint2D centre{pageWidth / 2.0, pageHeight / 2.0};
    for (std::int32_t i = 0; i < vertices.Count(); ++i) {
        TPoint2D p = vertices.Point(i);
        p = {p.X + place.OffsetX, place.OffsetY - p.Y};
        RotatePoint(p, centre, angle);
        const double v[3] = {p.X, p.Y, vertices.Coord(i, 2)};
        path.SetVertex(i, v);
    }
}

void WritePoem(const std::vector<std::string>& poem, const TPline* font, const WritingStyle& style,
               std::int32_t speed, std::int32_t pageWidth, std::int32_t pageHeight,
               RandomSource& random, StrokeDrawer& drawer) {
    random.Randomize();
    TPline path(3);
    BuildPoemPath(poem, font, style, pageWidth, pageHeight, random, path);
    drawer.DrawPenPath(path, speed);
}

} // namespace veska
