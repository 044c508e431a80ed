// Reading vertices of polylines whose dimension comes from a file: a font
// loaded from disk may have fewer coordinates than the renderer looks at, and
// a missing coordinate reads as 0 instead of as the next vertex's memory.
#pragma once

#include "pline/Plines.h"
#include "render/Geometry.h"

#include <cstddef>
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

// Read access to every vertex of a polyline for a loop that visits them in
// turn: the vertices are one block of Count x Dimension doubles, so after one
// bounds-tested look-up the loop indexes the block directly. Valid until the
// polyline changes its storage; indices must lie in [0, Count).
class VertexBlock {
public:
    explicit VertexBlock(const TPline& pline)
        : base_(pline.Count() > 0 ? pline.GetVertex(0) : nullptr), count_(pline.Count()),
          dimension_(pline.Dimension()) {}

    std::int32_t Count() const { return count_; }
    double Coord(std::int32_t i, std::int32_t k) const {
        return k < dimension_ ? base_[Offset(i) + k] : 0.0;
    }
    TPoint2D Point(std::int32_t i) const { return {Coord(i, 0), Coord(i, 1)}; }

private:
    std::size_t Offset(std::int32_t i) const {
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(dimension_);
    }

    const double* base_;
    std::int32_t count_;
    std::int32_t dimension_;
};

} // namespace veska
