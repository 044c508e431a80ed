// Points of the plane: the sum that steps the pen along a line, the distance
// that measures a step, and the rotation that tilts a whole poem.
#pragma once

namespace veska {

// Two doubles, X then Y: the same layout as the first two coordinates of a
// polyline vertex.
struct TPoint2D {
    double X = 0;
    double Y = 0;
};

TPoint2D AddPoints(TPoint2D a, TPoint2D b);

double PointDistance(TPoint2D a, TPoint2D b);

// Turns P about Centre by Angle radians. With y growing downwards, as on a
// page, a positive angle turns clockwise.
void RotatePoint(TPoint2D& p, TPoint2D centre, double angle);

} // namespace veska
