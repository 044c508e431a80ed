#include "render/Geometry.h"

#include <cmath>

namespace veska {

void RotatePoint(TPoint2D& p, TPoint2D centre, double angle) {
    const double radius = PointDistance(centre, p);
    const double phi = std::atan2(p.Y - centre.Y, p.X - centre.X) + angle;
    p.X = centre.X + std::cos(phi) * radius;
    p.Y = centre.Y + std::sin(phi) * radius;
}

} // namespace veska
