// The vector font: one polyline whose first 256 vertices are a directory by
// character code (x = first stroke vertex, y = last), followed by the stroke
// data. Directory entries 1 to 32 double as the table of line pictures.
#pragma once

#include "pline/Plines.h"

#include <cstdint>

namespace veska {

// In font units a vertex at or below this y is a pen lift, not a point.
inline constexpr double kFontLiftY = -0.999999;

inline bool IsFontLift(double y) {
    return y <= kFontLiftY;
}

// Appends the strokes of directory entry `entry` to `dest` (dimension 2).
// Returns true when they came from the font; false when the font is null or
// the entry holds no glyph, in which case a dot (lift, (0.5, 0), lift) is
// appended instead. An entry or stroke index outside the font raises the
// polyline's bounds error.
bool FetchStrokes(const TPline* font, std::int32_t entry, TPline& dest);

// The number of pictures: consecutive directory entries from 1 (at most 32)
// whose first index differs from their last.
std::int32_t CountPictures(const TPline& font);

} // namespace veska
