// Draws one of the line pictures of the font under the poem: scaled to fit a
// fixed frame of the page (80 % of its width, 70 % of its height) keeping its
// proportions, its leftmost point on the frame's left edge (1/8 of the width)
// and its lowest point on the frame's bottom (7/8 of the height).
#pragma once

#include "pline/Plines.h"
#include "render/StrokeDrawer.h"

#include <cstdint>

namespace veska {

// Fills `path` (made dimension 3, cleared first) with the pen path of picture
// `pictureNumber` (a directory entry of the font) in page pixels. `font` may
// be null (a dot at the frame's corner).
void BuildPicturePath(const TPline* font, std::int32_t pictureNumber, std::int32_t pageWidth,
                      std::int32_t pageHeight, TPline& path);

// Builds the picture's path and draws it at `speedDraw`.
void DrawPicture(const TPline* font, std::int32_t pictureNumber, std::int32_t speedDraw,
                 std::int32_t pageWidth, std::int32_t pageHeight, StrokeDrawer& drawer);

} // namespace veska
