#include "render/StrokeDrawer.h"

#include "base/Rounding.h"
#include "render/Geometry.h"
#include "render/Reserve.h"
#include "render/Vertex.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace veska {

namespace {

bool PenDown(const VertexBlock& path, std::int32_t i) {
    return RoundHalfEven(path.Coord(i, 2)) >= 1;
}

// The length of the pen-down run from vertex `from` on, the pen being at
// `cur`: the stroke that is about to be walked.
double RunLength(const VertexBlock& path, std::int32_t from, TPoint2D cur) {
    double length = 0;
    for (std::int32_t j = from; j <= path.Count() - 2 && PenDown(path, j); ++j) {
        const TPoint2D p = path.Point(j);
        length += PointDistance(p, cur);
        cur = p;
    }
    return length;
}

} // namespace

void StrokeDrawer::SetPacing(double total, double speed, std::int32_t points, bool final) {
    const double m = total / speed / points;
    // Inside the path the extra 0.1 keeps the pauses at most 11 segments
    // apart; the final stroke goes without it. RoundToInt32 caps the 1 / m of
    // a tiny stroke at the largest 32-bit value.
    StepsPerPause = RoundToInt32(final ? 1 / m : 1 / (m + 0.1));
    PauseLength = RoundToInt32(m * 150000);
}

void StrokeDrawer::DrawPenPath(const TPline& path, double speed) {
    const VertexBlock vertices(path);
    const std::int32_t count = vertices.Count();
    if (count == 0) return;
    // A speed of 0 would never move the pen; NaN fails the test as well.
    if (!(speed > 0)) speed = 1;
    const double maxStep = speed / 8;
    double total = 0;

    TPline stroke(2);
    TPoint2D cur = vertices.Point(0);
    stroke.AddValues({cur.X, cur.Y});

    // A stroke is walked whole before it is drawn, with no pause between:
    // an absurdly long one (a huge font size) gets longer steps, so that its
    // walk stays short in time and memory and the pauses keep coming.
    double strokeStep = maxStep;
    auto planStroke = [&](std::int32_t from) {
        const double run = RunLength(vertices, from, cur);
        strokeStep = run / maxStep > kMaxStepsPerStroke ? run / kMaxStepsPerStroke : maxStep;
    };
    planStroke(1);

    for (std::int32_t i = 1; i <= count - 2; ++i) {
        if (PenDown(vertices, i)) {
            const TPoint2D target = vertices.Point(i);
            double step = strokeStep;
            const double length = PointDistance(target, cur);
            if (length / step > kMaxStepsPerLine) step = length / kMaxStepsPerLine;
            // The walk needs ceil(length / step) steps, one more when rounding
            // leaves a sliver. Far from the origin a step can be finer than
            // the spacing of the doubles there and no longer move the pen; the
            // walk then ends on the target after as many steps as it needs.
            const double steps = std::ceil(length / step) + 1;
            Reserve(stroke, steps);
            double taken = 0;
            bool last = false;
            do {
                TPoint2D d{target.X - cur.X, target.Y - cur.Y};
                const double l = PointDistance(d, {});
                if (l > step && ++taken < steps) {
                    const double f = step / l;
                    d = {d.X * f, d.Y * f};
                } else {
                    last = true;
                }
                total += PointDistance(d, {});
                cur = AddPoints(cur, d);
                stroke.AddValues({cur.X, cur.Y});
            } while (!last);
        } else {
            if (stroke.Count() > 0) {
                SetPacing(total, speed, stroke.Count(), false);
                DrawStroke(stroke);
                total = 0;
            }
            if (pacer_.StopRequested()) return;
            stroke.Clear();
            cur = vertices.Point(i + 1);
            planStroke(i + 1);
        }
    }
    if (stroke.Count() > 0 && total != 0) {
        SetPacing(total, speed, stroke.Count(), true);
        DrawStroke(stroke);
    }
}

void StrokeDrawer::DrawStroke(const TPline& stroke) {
    const VertexBlock points(stroke);
    const std::int32_t count = points.Count();
    if (count == 0) return;
    const TPoint2D p0 = points.Point(0);
    const std::int32_t x0 = RoundToInt32(p0.X);
    const std::int32_t y0 = RoundToInt32(p0.Y);
    // A one-pixel line marks the first point, so a one-point stroke still
    // leaves a dot. At the very edge of the range it stays within it.
    canvas_.MoveTo(x0, y0);
    steps_.clear();
    steps_.reserve(static_cast<std::size_t>(count));
    steps_.push_back({x0 < INT32_MAX ? x0 + 1 : x0, y0});
    for (std::int32_t j = 1; j < count; ++j) {
        const TPoint2D p = points.Point(j);
        steps_.push_back({RoundToInt32(p.X), RoundToInt32(p.Y)});
    }
    canvas_.PlanStroke(steps_);
    canvas_.LineTo(steps_[0].X, steps_[0].Y);

    std::int64_t counter = StepsPerPause;
    for (std::int32_t j = 1; j < count; ++j) {
        canvas_.LineTo(steps_[static_cast<std::size_t>(j)].X,
                       steps_[static_cast<std::size_t>(j)].Y);
        if (--counter < 0) {
            counter = StepsPerPause;
            pacer_.Pause(static_cast<std::int64_t>(PauseLength) + 2);
            if (pacer_.StopRequested() && pacer_.ConfirmStop()) return;
        }
    }
}

} // namespace veska
