// Reading vertices of polylines whose dimension comes from a file: a font
// loaded from disk may have fewer coordinates than the renderer looks at, and
// a missing coordinate reads as 0 instead of as the next vertex's memory.
#pragma once

#include "pline/Plines.h"
#include "render/Geometry.h"

#include <cstdint>

namespace veska {

// Coordinate k of vertex i (bounds-tested by GetVertex); 0 when the polyline
// has no such coordinate.
inline double VertexCoord(const TPline& pline, std::int32_t i, std::int32_t k) {
    const double* v = pline.GetVertex(i);
    return k < pline.Dimension() ? v[k] : 0.0;
}

inline TPoint2D VertexPoint(const TPline& pline, std::int32_t i) {
    const double* v = pline.GetVertex(i);
    return {v[0], pline.Dimension() >= 2 ? v[1] : 0.0};
}

} // namespace veska
