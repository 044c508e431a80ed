#include "render/Geometry.h"

#include <cmath>

namespace veska {

TPoint2D AddPoints(TPoint2D a, TPoint2D b) {
    return {a.X + b.X, a.Y + b.Y};
}

double PointDistance(TPoint2D a, TPoint2D b) {
    const double dx = a.X - b.X;
    const double dy = a.Y - b.Y;
    const double squares = dx * dx + dy * dy;
    // Squares of far-apart points overflow; hypot measures them without the
    // detour through infinity, so a huge line still has a finite length.
    if (std::isinf(squares)) return std::hypot(dx, dy);
    return std::sqrt(squares);
}

void RotatePoint(TPoint2D& p, TPoint2D centre, double angle) {
    const double radius = PointDistance(centre, p);
    const double phi = std::atan2(p.Y - centre.Y, p.X - centre.X) + angle;
    p.X = centre.X + std::cos(phi) * radius;
    p.Y = centre.Y + std::sin(phi) * radius;
}

} // namespace veska
