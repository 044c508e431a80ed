// A line as both hands lay it out before it becomes part of the pen path:
// points in font units (y upwards, the line's base line at its height) and
// the writer's own pen lifts, far below any point.
#pragma once

namespace veska {

inline constexpr double kLineLiftY = -1000000;

// A vertex of a laid-out line is a point, not a lift.
inline bool IsLinePoint(double y) {
    return y > -999999;
}

// Codes 33 to 96 (punctuation, digits, capital Latin letters and the signs
// between) are written as strokes of their own; every other code joins the
// letter before it.
inline bool StandsAlone(unsigned char code) {
    return code >= 33 && code <= 96;
}

} // namespace veska
