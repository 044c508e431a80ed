// The About box's artwork as a pen path: the quill among the font's line
// pictures, or, where no font with pictures can be read, a few lines of
// handwriting with a quill. Each front end draws it through its own Canvas
// (antialiased where the platform can), so both boxes show the same picture.
#pragma once

#include "pline/Plines.h"
#include "ports/Canvas.h"

#include <cstdint>
#include <filesystem>

namespace veska {

// The font's picture that shows a quill; a font with fewer pictures gives
// its first.
inline constexpr std::int32_t kAboutPicture = 3;
inline constexpr TColor kAboutInk = 0x6B2A1B; // ink blue
inline constexpr std::int32_t kAboutPenWidth = 2;

// Fills `path` (dimension 3, cleared first) with the artwork's pen path in a
// `width` x `height` area. Reads `fontFile`; an unreadable or picture-less
// font gives the drawn fallback. Returns true when the picture came from the
// font.
bool BuildAboutArtPath(const std::filesystem::path& fontFile, std::int32_t width,
                       std::int32_t height, TPline& path);

// Draws the finished path at once with the About box's pen. Nothing is
// filled: the panel shows through.
void DrawAboutArt(Canvas& canvas, const TPline& path);

} // namespace veska
