#include "render/LetterJoin.h"

#include <algorithm>
#include <cmath>

namespace veska {

namespace {

constexpr double kGrid = 1.0 / 21; // grid units of the font's sources
// At most this high a letter proper begins or ends on the base line.
constexpr double kOnTheBaseLine = 1.5 * kGrid;
// At least this high an exit leaves from the top of the x-height.
constexpr double kHighExit = 6.5 * kGrid;
// Ends this close in height meet as they stand.
constexpr double kSameHeight = 1.5 * kGrid;
// The joining curve: how far its ends follow the strokes it joins, as a
// share of its chord, and how long its pieces are at most.
constexpr double kHandle = 0.4;
constexpr double kPiece = 0.03;

TPoint2D Unit(TPoint2D d, TPoint2D fallback) {
    const double n = std::hypot(d.X, d.Y);
    if (!(n > 1e-12)) {
        const double f = std::hypot(fallback.X, fallback.Y);
        return f > 1e-12 ? TPoint2D{fallback.X / f, fallback.Y / f} : TPoint2D{1, 0};
    }
    return {d.X / n, d.Y / n};
}

} // namespace

JoinPlan PlanJoin(const LetterShape& before, const LetterShape& after) {
    if (before.Strokes.empty() || after.Strokes.empty()) return {};
    const StrokePoints& last = before.Strokes.back();
    const StrokePoints& first = after.Strokes.front();
    const TPoint2D end = last.back();
    const TPoint2D foot = last[before.ExitFrom];
    const TPoint2D start = first.front();
    const TPoint2D body = first[after.LeadEnd];
    if (after.HasLeadIn() && body.Y <= kOnTheBaseLine && start.Y > body.Y && before.HasExit() &&
        foot.Y <= kOnTheBaseLine)
        return {JoinKind::Low, true, true, true};
    if (end.Y >= kHighExit) return {JoinKind::High, false, after.HasLeadIn(), true};
    if (std::fabs(end.Y - start.Y) <= kSameHeight) return {JoinKind::FromTheBaseLine};
    return {};
}

void AppendJoinCurve(TPoint2D from, TPoint2D leave, TPoint2D to, TPoint2D arrive,
                     StrokePoints& out) {
    const TPoint2D chord{to.X - from.X, to.Y - from.Y};
    const double length = std::hypot(chord.X, chord.Y);
    if (!(length > 1e-9) || !std::isfinite(length)) return;
    const TPoint2D d0 = Unit(leave, chord), d1 = Unit(arrive, chord);
    const double h = kHandle * length;
    const TPoint2D c0{from.X + h * d0.X, from.Y + h * d0.Y};
    const TPoint2D c1{to.X - h * d1.X, to.Y - h * d1.Y};
    const int pieces = static_cast<int>(std::clamp(std::ceil(length / kPiece), 3.0, 64.0));
    for (int i = 1; i < pieces; ++i) {
        const double t = static_cast<double>(i) / pieces, u = 1 - t;
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        out.push_back({a * from.X + b * c0.X + c * c1.X + d * to.X,
                       a * from.Y + b * c0.Y + c * c1.Y + d * to.Y});
    }
}

} // namespace veska
