#include "host/PageRecording.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "base/Rounding.h"
#include "ink/InkCanvas.h"
#include "ink/PenOutline.h"
#include "ink/StrokeShape.h"

namespace veska {

namespace {

double Length(InkPoint a, InkPoint b) {
    return std::hypot(b.X - a.X, b.Y - a.Y);
}

// The pen's width at each length along a pointed pen's line, as its outline
// was built.
class WidthAlong {
public:
    explicit WidthAlong(const PenOutline& outline) {
        double along = 0;
        const std::span<const PenSample> samples = outline.Samples();
        for (std::size_t i = 0; i < samples.size(); ++i) {
            if (i > 0) along += Length(samples[i - 1].At, samples[i].At);
            along_.push_back(along);
            width_.push_back(samples[i].Width);
        }
    }
    double At(double along) const {
        if (along_.empty()) return 0;
        const auto next = std::lower_bound(along_.begin(), along_.end(), along);
        if (next == along_.begin()) return width_.front();
        if (next == along_.end()) return width_.back();
        const auto i = static_cast<std::size_t>(next - along_.begin());
        const double span = along_[i] - along_[i - 1];
        const double t = span > 0 ? (along - along_[i - 1]) / span : 1;
        return width_[i - 1] + t * (width_[i] - width_[i - 1]);
    }

private:
    std::vector<double> along_;
    std::vector<double> width_;
};

} // namespace

void PageRecorder::FillRect(std::int32_t left, std::int32_t top, std::int32_t right,
                            std::int32_t bottom, TColor color) {
    // The page's colour is the first fill's.
    if (record_.Strokes.empty() && left <= 0 && top <= 0 && right >= record_.Size.Width &&
        bottom >= record_.Size.Height)
        record_.Ground = color & 0x00FFFFFF;
    if (page_ != nullptr) page_->FillRect(left, top, right, bottom, color);
}

void PageRecorder::SetPenColor(TColor color) {
    penColor_ = color & 0x00FFFFFF;
    if (page_ != nullptr) page_->SetPenColor(color);
}

void PageRecorder::SetPenWidth(std::int32_t width) {
    penWidth_ = std::max(width, 1);
    if (page_ != nullptr) page_->SetPenWidth(width);
}

void PageRecorder::MoveTo(std::int32_t x, std::int32_t y) {
    if (page_ != nullptr) page_->MoveTo(x, y);
}

void PageRecorder::LineTo(std::int32_t x, std::int32_t y) {
    if (page_ != nullptr) page_->LineTo(x, y);
}

void PageRecorder::PlanStroke(std::span<const CanvasPoint> points) {
    if (page_ != nullptr) page_->PlanStroke(points);
}

void PageRecorder::SetPenShade(double hairWidth, double fullWidth) {
    // As the ink takes them.
    hair_ = hairWidth >= 1 ? std::min(hairWidth, InkCanvas::kWidestShade) : 1;
    full_ = fullWidth > 0 ? std::min(fullWidth, InkCanvas::kWidestShade) : 0;
    if (page_ != nullptr) page_->SetPenShade(hairWidth, fullWidth);
}

void PageRecorder::ShowAt(std::int64_t due) {
    if (page_ != nullptr) page_->ShowAt(due);
}

std::int32_t PageRecorder::UnitIndex(const PathUnit* unit) {
    if (unit == nullptr) return -1;
    // The drawer names a unit by the path's labels, which a later path may
    // reuse the memory of: a unit is the last one only when it says the same.
    if (unit != lastUnit_ || lastIndex_ < 0 ||
        !(record_.Units[static_cast<std::size_t>(lastIndex_)] == *unit)) {
        record_.Units.push_back(*unit);
        lastIndex_ = static_cast<std::int32_t>(record_.Units.size()) - 1;
        lastUnit_ = unit;
    }
    return lastIndex_;
}

void PageRecorder::Stroke(std::span<const TPoint2D> points, std::span<const double> due,
                          const PathUnit* unit) {
    if (points.empty()) return;
    RecordedStroke stroke;
    stroke.Unit = UnitIndex(unit);
    stroke.Color = penColor_;
    stroke.Shaded = full_ > hair_;
    stroke.EvenWidth = penWidth_;
    stroke.Hair = hair_;
    stroke.Full = full_;
    // The steps as the canvas gets them: the first point, marked by a line
    // one pixel long, then every point rounded.
    const CanvasPoint start{RoundToInt32(points[0].X), RoundToInt32(points[0].Y)};
    std::vector<CanvasPoint> steps;
    steps.reserve(points.size());
    steps.push_back({start.X < INT32_MAX ? start.X + 1 : start.X, start.Y});
    for (std::size_t j = 1; j < points.size(); ++j)
        steps.push_back({RoundToInt32(points[j].X), RoundToInt32(points[j].Y)});
    const std::int64_t centreWidth =
        stroke.Shaded ? static_cast<std::int64_t>(std::lround(hair_)) : penWidth_;
    stroke.Line = StrokeCentreLine(start, steps, centreWidth);
    const double shift = InkCentreShift(centreWidth);

    PenOutline outline({hair_, full_});
    if (stroke.Shaded) outline.Build(stroke.Line, true);
    const WidthAlong widths(outline);
    double lineLength = 0;
    for (std::size_t i = 1; i < stroke.Line.size(); ++i)
        lineLength += Length(stroke.Line[i - 1], stroke.Line[i]);
    double walked = 0;
    for (std::size_t j = 1; j < points.size(); ++j)
        walked += std::hypot(points[j].X - points[j - 1].X, points[j].Y - points[j - 1].Y);
    // The walk's length along the painted line, which takes the staircase
    // out and so is a little shorter.
    const double scale = walked > 0 ? lineLength / walked : 0;

    const auto add = [&](double x, double y, double t, double along) {
        const double w = stroke.Shaded ? widths.At(along) : penWidth_;
        stroke.Samples.push_back({x + shift, y + shift, t / 1000, w});
        stroke.Along.push_back(along);
    };
    double along = 0;
    add(points[0].X, points[0].Y, due[0], 0);
    for (std::size_t j = 1; j < points.size(); ++j) {
        const TPoint2D a = points[j - 1], b = points[j];
        const double d = std::hypot(b.X - a.X, b.Y - a.Y);
        if (d == 0) continue;
        // Samples in between where the steps are long.
        const auto parts = static_cast<std::int64_t>(std::ceil(d / kSampleSpacing));
        for (std::int64_t k = 1; k < parts; ++k) {
            const double f = static_cast<double>(k) / static_cast<double>(parts);
            add(a.X + f * (b.X - a.X), a.Y + f * (b.Y - a.Y),
                due[j - 1] + f * (due[j] - due[j - 1]), (along + f * d) * scale);
        }
        along += d;
        add(b.X, b.Y, due[j], along * scale);
    }
    record_.Strokes.push_back(std::move(stroke));
}

} // namespace veska
