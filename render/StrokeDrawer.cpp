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

void StrokeDrawer::SetPace(PenPace pace, double letter) {
    pace_ = pace;
    letter_ = letter > 0 ? letter : 1;
}

void StrokeDrawer::DrawPenPath(const TPline& path, double speed, const PathLabels* labels) {
    const VertexBlock vertices(path);
    const std::int32_t count = vertices.Count();
    if (count == 0) return;
    // A speed of 0 would never move the pen; NaN fails the test as well.
    if (!(speed > 0)) speed = 1;
    const double maxStep = pace_ == PenPace::Natural ? std::min(speed / 8, 1.0) : speed / 8;
    double total = 0;
    const auto unitAt = [&](std::int32_t i) {
        return labels != nullptr ? labels->UnitAt(i) : nullptr;
    };
    // What the stroke being walked writes, and whether it is the path's first.
    const PathUnit* unit = unitAt(0);
    bool first = true;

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
                Flush(stroke, total, speed, false, unit, first);
                first = false;
                total = 0;
            }
            if (pacer_.StopRequested()) return;
            stroke.Clear();
            cur = vertices.Point(i + 1);
            unit = unitAt(i + 1);
            planStroke(i + 1);
        }
    }
    if (stroke.Count() > 0 && total != 0) Flush(stroke, total, speed, true, unit, first);
}

void StrokeDrawer::Flush(const TPline& stroke, double total, double speed, bool final,
                         const PathUnit* unit, bool first) {
    if (pace_ == PenPace::Classic) {
        SetPacing(total, speed, stroke.Count(), final);
        if (watch_ != nullptr) {
            const std::vector<double> due =
                ClassicDueTimes(stroke.Count(), StepsPerPause, PauseLength);
            Tell(stroke, due, unit);
            penTime_ += due.back();
        }
        DrawStroke(stroke);
        return;
    }
    const VertexBlock block(stroke);
    points_.clear();
    for (std::int32_t j = 0; j < block.Count(); ++j)
        points_.push_back(block.Point(j));
    if (!first) {
        // The pen in the air: from the last stroke's end to this one's start.
        const bool sameUnit = unit != nullptr && unit == lastUnit_;
        const double lift =
            NaturalLiftTime(unit != nullptr ? unit->Gap : UnitGap::None, sameUnit,
                            PointDistance(lastEnd_, points_.front()), speed, letter_);
        const auto wait = static_cast<std::int64_t>(std::llround(lift));
        pacer_.Pause(wait);
        penTime_ += static_cast<double>(wait);
        if (pacer_.StopRequested() && pacer_.ConfirmStop()) return;
    }
    lastEnd_ = points_.back();
    lastUnit_ = unit;
    const std::vector<double> due = NaturalDueTimes(points_, speed, letter_);
    Tell(stroke, due, unit);
    DrawPacedStroke(stroke, due);
}

void StrokeDrawer::Tell(const TPline& stroke, std::span<const double> due, const PathUnit* unit) {
    if (watch_ == nullptr) return;
    const VertexBlock block(stroke);
    std::vector<TPoint2D> points;
    points.reserve(static_cast<std::size_t>(block.Count()));
    for (std::int32_t j = 0; j < block.Count(); ++j)
        points.push_back(block.Point(j));
    std::vector<double> at(due.begin(), due.end());
    for (double& t : at)
        t += penTime_;
    watch_->Stroke(points, at, unit);
}

void StrokeDrawer::StartStroke(const TPline& stroke) {
    const VertexBlock points(stroke);
    const std::int32_t count = points.Count();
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
}

void StrokeDrawer::DrawPacedStroke(const TPline& stroke, std::span<const double> due) {
    const std::int32_t count = stroke.Count();
    if (count == 0) return;
    StartStroke(stroke);
    // Paid out so far, in whole microseconds; the rest is owed to the next
    // pause, so rounding never adds up.
    double paid = 0;
    for (std::int32_t j = 1; j < count; ++j) {
        const auto at = static_cast<std::size_t>(j);
        canvas_.LineTo(steps_[at].X, steps_[at].Y);
        const double owed = due[at] - paid;
        if (owed >= kShortestPause || (j == count - 1 && owed >= 1)) {
            const auto wait = static_cast<std::int64_t>(owed);
            pacer_.Pause(wait);
            paid += static_cast<double>(wait);
            if (pacer_.StopRequested() && pacer_.ConfirmStop()) break;
        }
    }
    penTime_ += paid;
}

void StrokeDrawer::DrawStroke(const TPline& stroke) {
    const std::int32_t count = stroke.Count();
    if (count == 0) return;
    StartStroke(stroke);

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
