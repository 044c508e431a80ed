#include "render/Font.h"

#include "base/Rounding.h"
#include "render/Vertex.h"

#include <algorithm>
#include <cstdint>

namespace veska {

bool FetchStrokes(const TPline* font, std::int32_t entry, TPline& dest) {
    if (font != nullptr) {
        const TPoint2D e = VertexPoint(*font, entry);
        if (e.X + e.Y > 0) {
            const std::int32_t first = RoundToInt32(e.X);
            const std::int32_t last = RoundToInt32(e.Y);
            // Room for the whole glyph at once: vertex by vertex the polyline
            // grows 128 at a time, which makes a large glyph quadratic.
            const std::int64_t inFont =
                std::min<std::int64_t>(last, std::int64_t{font->Count()} - 1) - first + 1;
            if (first >= 0 && inFont > 0) {
                const std::int64_t wanted = std::min<std::int64_t>(
                    std::int64_t{dest.Count()} + inFont, TPline::kMaxCapacity);
                if (wanted > dest.Capacity()) dest.SetCapacity(static_cast<std::int32_t>(wanted));
            }
            // 64-bit counter: a last index of INT32_MAX must not wrap.
            for (std::int64_t k = first; k <= last; ++k) {
                const TPoint2D p = VertexPoint(*font, static_cast<std::int32_t>(k));
                dest.AddValues({p.X, p.Y});
            }
            return true;
        }
    }
    dest.AddValues({-1.0, -1.0});
    dest.AddValues({0.5, 0.0});
    dest.AddValues({-1.0, -1.0});
    return false;
}

std::int32_t CountPictures(const TPline& font) {
    std::int32_t count = 0;
    for (std::int32_t i = 1; i <= 32; ++i) {
        const TPoint2D e = VertexPoint(font, i);
        // Equal or unordered (NaN) ends the run of pictures.
        if (!(e.X < e.Y || e.X > e.Y)) break;
        ++count;
    }
    return count;
}

} // namespace veska
