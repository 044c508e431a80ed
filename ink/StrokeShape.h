// A stroke of the pen as the ink paints it: the pen's steps end on whole
// pixels, so a stroke is a staircase of tiny segments, and a painter spends
// nearly all its time on the joins between them. The ink paints the stroke
// with the staircase taken out instead: a point becomes a corner only once the
// points since the last corner no longer lie within kFlatness of one straight
// line. A corner, once made, never moves, so a stroke shown step by step is
// the same shape as the stroke drawn in one go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "ports/Canvas.h"
#include "ports/InkSurface.h"

namespace veska {

struct StrokeShape {
    struct Point {
        std::int32_t X;
        std::int32_t Y;
        bool operator==(const Point&) const = default;
    };
    // How far a pen point may lie from the straight segment that stands for
    // it, in pixels: the staircase of whole pixels stays within it.
    static constexpr double kFlatness = 0.75;
    // A straight run longer than this many pen points gets a corner anyway:
    // each step checks every point since the last corner.
    static constexpr std::size_t kMaxPointsPerSegment = 64;

    // Its corners (the first is where it began), the pen points since the
    // last corner, and the pen.
    std::vector<Point> Corners;
    std::vector<Point> SinceCorner;
    Point Pen{0, 0};
    void Start(Point at);
    void Step(Point to);
    // Whether every pen point since the last corner lies within kFlatness of
    // the segment from that corner to `to`.
    bool Flat(Point to) const;
};

// Where the ink of a pen point at (x, y) is centred: at (x, y) + this, for a
// line `width` pixels wide. The pen's square of GDI covers the pixels from
// x - (w - 1) / 2 to x + w / 2; the ink is centred on the same square.
inline double InkCentreShift(std::int64_t width) {
    return width % 2 == 0 ? 1.0 : 0.5;
}

// The line the ink paints for a stroke that starts at `start` and steps
// through `steps` (the points of its LineTo calls): its corners and its
// last point, centred as InkCentreShift says for a line `width` wide.
std::vector<InkPoint> StrokeCentreLine(CanvasPoint start, std::span<const CanvasPoint> steps,
                                       std::int64_t width);

} // namespace veska
