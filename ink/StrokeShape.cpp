#include "ink/StrokeShape.h"

#include <algorithm>

namespace veska {

namespace {

// The distance from p to the segment a-b, squared.
double DistanceSquared(InkPoint p, InkPoint a, InkPoint b) {
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    const double length = dx * dx + dy * dy;
    double t = length > 0 ? ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / length : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.X + t * dx - p.X;
    const double ey = a.Y + t * dy - p.Y;
    return ex * ex + ey * ey;
}

} // namespace

void StrokeShape::Start(Point at) {
    Corners.assign(1, at);
    SinceCorner.clear();
    Pen = at;
}

void StrokeShape::Step(Point to) {
    if (to == Pen) return;
    if (Pen != Corners.back()) {
        SinceCorner.push_back(Pen);
        if (!Flat(to)) {
            SinceCorner.clear();
            Corners.push_back(Pen);
        }
    }
    Pen = to;
}

bool StrokeShape::Flat(Point to) const {
    if (SinceCorner.size() >= kMaxPointsPerSegment) return false;
    const InkPoint a{static_cast<double>(Corners.back().X), static_cast<double>(Corners.back().Y)};
    const InkPoint b{static_cast<double>(to.X), static_cast<double>(to.Y)};
    return std::all_of(SinceCorner.begin(), SinceCorner.end(), [&](Point p) {
        return DistanceSquared({static_cast<double>(p.X), static_cast<double>(p.Y)}, a, b) <=
               kFlatness * kFlatness;
    });
}

std::vector<InkPoint> StrokeCentreLine(CanvasPoint start, std::span<const CanvasPoint> steps,
                                       std::int64_t width) {
    StrokeShape shape;
    shape.Start({start.X, start.Y});
    for (const CanvasPoint& p : steps)
        shape.Step({p.X, p.Y});
    shape.Corners.push_back(shape.Pen);
    const double shift = InkCentreShift(width);
    std::vector<InkPoint> line;
    line.reserve(shape.Corners.size());
    for (const StrokeShape::Point& p : shape.Corners)
        line.push_back({p.X + shift, p.Y + shift});
    return line;
}

} // namespace veska
