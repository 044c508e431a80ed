// The path data of an SVG element (the "d" attribute) as pen strokes: every
// subpath becomes one polyline, its curves cut into short straight segments.
// Plotter fonts draw each glyph as such a path with the pen down along every
// subpath.
#pragma once

#include "tools/fontc/Flatten.h"

#include <string_view>
#include <vector>

namespace veska::fontc {

// One pen stroke: the points of a subpath in the path's own units. A subpath
// of a lone moveto, or of segments of no length, is a single point.
using SvgStroke = std::vector<Point>;

// Reads moveto, lineto (with its horizontal and vertical forms), cubic and
// quadratic Béziers (with their smooth forms) and closepath, absolute and
// relative, with the grammar's implied repeats and terse number forms ("1.5.5"
// is two numbers, "1-2" too). Curves stay within `flatness` of their true
// course, in the path's units. Throws Exception naming the offending command
// or number and its position; elliptical arcs are not read (no plotter font
// uses them) and are refused the same way.
std::vector<SvgStroke> ParseSvgPath(std::string_view data, double flatness);

} // namespace veska::fontc
