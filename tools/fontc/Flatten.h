// Turns the strokes of a source into the pen's polyline in font units: smooth
// curves become short straight segments, fine enough to look round when a
// font unit is 60 pixels and when a picture fills a page.
#pragma once

#include "tools/fontc/GlyphSource.h"

#include <vector>

namespace veska::fontc {

struct Point {
    double x = 0;
    double y = 0;
};

// Largest distance, in font units, between a flattened curve and the true
// curve: a glyph is at most 60 pixels to the unit, a picture fills a page
// (several hundred pixels to the unit). And the longest segment a curve is
// cut into.
inline constexpr double kGlyphFlatness = 0.002;
inline constexpr double kPictureFlatness = 0.0005;
inline constexpr double kLongestSegment = 0.05;
// Radius of a dot in font units: about two pen widths at the usual sizes, so
// that the dots of ё and of the full stop are seen as dots, not as specks.
inline constexpr double kDotRadius = 0.04;

// The points of one stroke in font units: `units` grid units make one font
// unit; curves keep within `flatness` of their true course.
// When `at` is given it receives, for each control point of the stroke, the
// index of the flattened point that lies on it (a dot: its first point).
std::vector<Point> FlattenStroke(const StrokeSource& stroke, double units,
                                 double flatness = kGlyphFlatness,
                                 std::vector<std::size_t>* at = nullptr);

} // namespace veska::fontc
