// Points of the plane: the sum that steps the pen along a line, the distance
// that measures a step, and the rotation that tilts a whole poem.
#pragma once

#include <cmath>

namespace veska {

// Two doubles, X then Y: the same layout as the first two coordinates of a
// polyline vertex.
struct TPoint2D {
    double X = 0;
    double Y = 0;
};

// Both are inline: the stroke drawer calls them for every step of the pen.
inline TPoint2D AddPoints(TPoint2D a, TPoint2D b) {
    return {a.X + b.X, a.Y + b.Y};
}

inline double PointDistance(TPoint2D a, TPoint2D b) {
    const double dx = a.X - b.X;
    const double dy = a.Y - b.Y;
    const double squares = dx * dx + dy * dy;
    // Squares of far-apart points overflow; hypot measures them without the
    // detour through infinity, so a huge line still has a finite length.
    if (std::isinf(squares)) return std::hypot(dx, dy);
    return std::sqrt(squares);
}

// Turns P about Centre by Angle radians. With y growing downwards, as on a
// page, a positive angle turns clockwise.
void RotatePoint(TPoint2D& p, TPoint2D centre, double angle);

} // namespace veska
