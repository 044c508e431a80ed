#include "render/PageFit.h"

#include <algorithm>
#include <cmath>

#include "render/Geometry.h"

namespace veska {

namespace {

// Points are told from the writer's lifts (far below) by this test.
constexpr double kPointAbove = -999999;
// Room for the rounding of a point that the fitted size puts on the margin.
constexpr double kTolerance = 1e-6;
// Rounds of estimating before the fitting settles for the smallest size it
// tried. The first estimate fits but for text so far out that its extremes
// leave the measured range; a round whose estimate does not shrink the text
// (rounding left it a hair too large) shrinks it by 2 %.
constexpr int kRounds = 60;
constexpr double kStep = 0.98;

bool IsPoint(const TPoint2D& p) {
    return p.Y > kPointAbove;
}

// Every point, scaled, placed and turned, lies within the margin.
bool Fits(const VertexBlock& path, double scale, std::int32_t width, std::int32_t height,
          double angle) {
    const TextPlacement place =
        PlaceText(MeasureText(path, scale), width, height, /*fitted=*/scale < 1);
    const TPoint2D centre{width / 2.0, height / 2.0};
    const double low = kPageMargin - kTolerance;
    const double right = width - kPageMargin + kTolerance;
    const double bottom = height - kPageMargin + kTolerance;
    for (std::int32_t i = 0; i < path.Count(); ++i) {
        const TPoint2D p = path.Point(i);
        if (!IsPoint(p)) continue;
        TPoint2D q{p.X * scale + place.OffsetX, place.OffsetY - p.Y * scale};
        RotatePoint(q, centre, angle);
        if (!(q.X >= low && q.X <= right && q.Y >= low && q.Y <= bottom)) return false;
    }
    return true;
}

// The factor that brings the path, scaled by `scale`, within the margin when
// it is only centred (as fitted text is): each point then lies from the page
// centre at a distance that grows in proportion to the factor. Not finite
// when the path has no extent.
double Estimate(const VertexBlock& path, double scale, std::int32_t width, std::int32_t height,
                double angle) {
    const TextExtents e = MeasureText(path, scale);
    const double halfWidth = (e.MaxX - e.MinX) / 2;
    const double halfHeight = (e.MaxY - e.MinY) / 2;
    const double c = std::cos(angle), s = std::sin(angle);
    double reachX = 0, reachY = 0;
    for (std::int32_t i = 0; i < path.Count(); ++i) {
        const TPoint2D p = path.Point(i);
        if (!IsPoint(p)) continue;
        const double dx = p.X * scale - halfWidth;
        const double dy = -(halfHeight + p.Y * scale);
        reachX = std::max(reachX, std::abs(c * dx - s * dy));
        reachY = std::max(reachY, std::abs(s * dx + c * dy));
    }
    return std::min((width / 2.0 - kPageMargin) / reachX, (height / 2.0 - kPageMargin) / reachY);
}

} // namespace

TextExtents MeasureText(const VertexBlock& path, double scale) {
    TextExtents e;
    for (std::int32_t i = 0; i < path.Count(); ++i) {
        const TPoint2D p = path.Point(i);
        if (!IsPoint(p)) continue;
        const double x = p.X * scale, y = p.Y * scale;
        e.MinX = std::min(e.MinX, x);
        e.MaxX = std::max(e.MaxX, x);
        e.MinY = std::min(e.MinY, y);
        e.MaxY = std::max(e.MaxY, y);
    }
    return e;
}

TextPlacement PlaceText(const TextExtents& e, std::int32_t width, std::int32_t height,
                        bool fitted) {
    const double w = width;
    const double h = height;
    double offsetX = (w - (e.MaxX - e.MinX)) / 2;
    if (!fitted && e.MinX + offsetX < kPageMargin) offsetX = kPageMargin - e.MinX;
    double offsetY = (h - (e.MaxY - e.MinY)) / 2;
    if (!fitted && offsetY - e.MaxY < kPageMargin) offsetY = e.MaxY + kPageMargin;
    return {offsetX, offsetY};
}

double FittingScale(const VertexBlock& path, std::int32_t width, std::int32_t height,
                    double angle) {
    if (width <= 2 * kPageMargin || height <= 2 * kPageMargin || !std::isfinite(angle)) return 1;
    bool anyPoint = false;
    for (std::int32_t i = 0; i < path.Count(); ++i) {
        const TPoint2D p = path.Point(i);
        if (!IsPoint(p)) continue;
        if (!std::isfinite(p.X) || !std::isfinite(p.Y)) return 1;
        anyPoint = true;
    }
    if (!anyPoint) return 1;
    if (Fits(path, 1, width, height, angle)) return 1;
    double scale = 1;
    for (int round = 0; round < kRounds; ++round) {
        // Just inside the estimate, so that rounding leaves the text on the
        // page's side of the margin.
        const double estimate = Estimate(path, scale, width, height, angle);
        scale *= estimate > 0 && estimate < 1 ? estimate * (1 - 1e-9) : kStep;
        if (!(scale > 0)) return 1;
        if (Fits(path, scale, width, height, angle)) break;
    }
    return scale;
}

} // namespace veska
