// Where a laid-out poem goes on its page, and how large it may be written
// there. The placement centres the text across, centres it in height raised
// by its height above the first base line, and keeps its left and top edges
// at least kPageMargin from the page's; the turn of the whole text comes
// after it. A poem too large for its page at the chosen size is written
// smaller, just as large as lets it lie whole on the page with the margin on
// every side; one that fits is placed exactly as ever.
#pragma once

#include <cstdint>

#include "render/Vertex.h"

namespace veska {

// Pixels kept free at the page's edges.
inline constexpr double kPageMargin = 10;

// The ink's extremes in a pen path (points only, lifts skipped), each
// coordinate multiplied by `scale`. The extremes start at 100 000 (least) and
// 0 (greatest), so they never cross 0 or rise above 100 000.
struct TextExtents {
    double MinX = 100000;
    double MaxX = 0;
    double MinY = 100000;
    double MaxY = 0;
};
TextExtents MeasureText(const VertexBlock& path, double scale = 1);

// The shift that places text of `extents` (y growing upwards, the first base
// line at 0) on a page of `width` x `height`: a point (x, y) lands at
// (x + OffsetX, OffsetY - y) before the turn. Text made `fitted` (scaled by
// FittingScale below 1) is centred only: turned, it lies within the margin
// already. Other text keeps its left and top edges kPageMargin from the
// page's, even where it is wider or taller than the page.
struct TextPlacement {
    double OffsetX;
    double OffsetY;
};
TextPlacement PlaceText(const TextExtents& extents, std::int32_t width, std::int32_t height,
                        bool fitted = false);

// The factor, in (0, 1], by which the pen path's pixel coordinates (laid out
// at the chosen size, before placement) are multiplied so that every point,
// placed and turned by `angle` about the page centre, lies at least
// kPageMargin inside the page: 1 when it does so already, else the largest
// that does (the text then placed as `fitted`). Pages with no room for the margin, and paths
// without a point or with coordinates that are not finite, keep 1.
double FittingScale(const VertexBlock& path, std::int32_t width, std::int32_t height, double angle);

} // namespace veska
