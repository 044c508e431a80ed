#include "ink/PenOutline.h"

#include <algorithm>
#include <cmath>

namespace veska {

namespace {

constexpr double kPi = 3.14159265358979323846;

// How far a disc's polygon may fall inside its circle, in pixels: well under
// what antialiasing shows.
constexpr double kRoundness = 0.05;

// A width this close to the one asked for (as a share of the full width) has
// settled: the rest of the segment keeps it, without further samples.
constexpr double kSettled = 0.01;

} // namespace

PenOutline::PenOutline(PenShade pen) : pen_(pen) {
    pen_.Hair = std::max(pen_.Hair, 0.0);
    pen_.Full = std::max(pen_.Full, pen_.Hair);
}

double PenOutline::SettledWidth(double dx, double dy) const {
    const double length = std::hypot(dx, dy);
    const double down = length > 0 ? std::max(dy / length, 0.0) : 0.0;
    return pen_.Hair + (pen_.Full - pen_.Hair) * down * down;
}

void PenOutline::EndPiece(std::size_t start) {
    OutlineBox box{points_[start].X, points_[start].Y, points_[start].X, points_[start].Y};
    for (std::size_t i = start + 1; i < points_.size(); ++i) {
        box.Left = std::min(box.Left, points_[i].X);
        box.Top = std::min(box.Top, points_[i].Y);
        box.Right = std::max(box.Right, points_[i].X);
        box.Bottom = std::max(box.Bottom, points_[i].Y);
    }
    runs_.push_back(points_.size() - start);
    boxes_.push_back(box);
}

void PenOutline::AddDisc(InkPoint centre, double width) {
    const double r = width / 2;
    if (r <= 0) return;
    // Enough corners that no chord falls more than kRoundness inside.
    const double turn = r > kRoundness ? std::acos(1 - kRoundness / r) : kPi;
    const auto count = static_cast<std::size_t>(std::clamp(std::ceil(kPi / turn), 8.0, 64.0));
    const std::size_t start = points_.size();
    for (std::size_t k = 0; k < count; ++k) {
        const double angle = 2 * kPi * static_cast<double>(k) / static_cast<double>(count);
        points_.push_back({centre.X + r * std::cos(angle), centre.Y + r * std::sin(angle)});
    }
    EndPiece(start);
}

void PenOutline::AddBand(std::size_t from, std::size_t to, double nx, double ny) {
    // Out along one side and back along the other, turning as the discs do.
    const std::size_t start = points_.size();
    for (std::size_t i = from; i < to; ++i) {
        const PenSample& s = samples_[i];
        points_.push_back({s.At.X + nx * s.Width / 2, s.At.Y + ny * s.Width / 2});
    }
    for (std::size_t i = to; i-- > from;) {
        const PenSample& s = samples_[i];
        points_.push_back({s.At.X - nx * s.Width / 2, s.At.Y - ny * s.Width / 2});
    }
    EndPiece(start);
}

void PenOutline::Build(std::span<const InkPoint> vertices) {
    samples_.clear();
    points_.clear();
    runs_.clear();
    boxes_.clear();
    const bool moves = std::any_of(vertices.begin(), vertices.end(), [&](InkPoint p) {
        return p.X != vertices.front().X || p.Y != vertices.front().Y;
    });
    if (!moves) return;
    // The pen touches down on a hairline.
    const double swell = kSwell * pen_.Full;
    const double spacing = std::max(swell / 2, 0.25);
    double width = pen_.Hair;
    samples_.push_back({vertices.front(), width});
    AddDisc(vertices.front(), width);
    for (std::size_t i = 1; i < vertices.size(); ++i) {
        const InkPoint a = vertices[i - 1];
        const InkPoint b = vertices[i];
        const double dx = b.X - a.X;
        const double dy = b.Y - a.Y;
        const double length = std::hypot(dx, dy);
        if (length == 0) continue;
        const double ux = dx / length;
        const double uy = dy / length;
        const double settled = SettledWidth(dx, dy);
        const std::size_t first = samples_.size() - 1;
        double at = 0;
        while (at < length) {
            // Where the width has settled, one sample at the segment's end.
            const bool still = std::abs(width - settled) <= kSettled * pen_.Full;
            const double next = still ? length : std::min(at + spacing, length);
            // The exact approach over the distance, so that where the
            // samples fall changes nothing at the segment's end.
            width = settled + (width - settled) * std::exp(-(next - at) / swell);
            const InkPoint p = next == length ? b : InkPoint{a.X + ux * next, a.Y + uy * next};
            samples_.push_back({p, width});
            at = next;
        }
        AddBand(first, samples_.size(), uy, -ux);
        AddDisc(b, width);
    }
}

} // namespace veska
