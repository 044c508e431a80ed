#include "render/PoemWriter.h"

#include "render/Font.h"
#include "render/Geometry.h"
#include "render/LaidOutLine.h"
#include "render/NaturalWriter.h"
#include "render/PageFit.h"
#include "render/Reserve.h"
#include "render/Vertex.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace veska {

namespace {

constexpr double kPi = std::numbers::pi;
// Tests that tell the writer's lifts from points at each stage.
constexpr double kLeadingLiftBelow = -999999; // removed from the start of a line
constexpr double kPathPointAbove = -99999;    // pen down when copied into the path
constexpr double kLinePitch = 1.3;
constexpr double kSpaceAdvance = 0.5;
constexpr double kJitter = 0.07;

void AddLineLift(TPline& line) {
    line.AddValues({-1.0, kLineLiftY});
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

// The classic hand: lays out one line at height lineY (font units) into
// `line`, each glyph of the directory whole.
void LayOutClassicLine(const std::string& text, const TPline* font, const WritingStyle& style,
                       double lineY, RandomSource& random, TPline& glyph, TPline& line) {
    line.Clear();
    double penX = 0;
    // The right edge of the line's points so far; until the line has a point
    // the pen stays where it was.
    bool hasInk = false;
    double rightEdge = 0;
    for (const char ch : text) {
        const auto code = static_cast<unsigned char>(ch);
        const bool space = code == ' ';
        glyph.Clear();
        if (!space) {
            const bool fromFont = FetchStrokes(font, code, glyph);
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
        for (std::int32_t i = 0; i < strokes.Count(); ++i) {
            const TPoint2D p = strokes.Point(i);
            if (IsFontLift(p.Y)) {
                AddLineLift(line);
                continue;
            }
            const double x = (p.X - minX) * style.WidthFactor + penX;
            line.AddValues({x, p.Y + lineY + jitter});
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
}

// Appends a laid-out line to the path in pixels, without the lifts that
// begin it.
void AppendLine(const TPline& line, const WritingStyle& style, TPline& path) {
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
    if (style.Hand == HandKind::Classic) {
        for (const std::string& text : poem) {
            LayOutClassicLine(text, font, style, lineY, random, glyph, line);
            AppendLine(line, style, path);
            lineY -= kLinePitch;
        }
    } else {
        NaturalWriter natural(font, style, random);
        for (const std::string& text : poem) {
            natural.LayOutLine(text, lineY, line);
            AppendLine(line, style, path);
            lineY -= kLinePitch;
        }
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
