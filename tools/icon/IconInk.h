// Veska's icon: the letter V of the font, written with the pointed pen in the
// saver's first-run colours (cyan ink on its dark blue page), on a rounded
// square. Everything is computed from the font's own data, so the icon
// follows the font and is the same on every build. A front end paints the
// outline for each size (its antialiased painter); the SVG and the Windows
// icon file are written here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "pline/Plines.h"
#include "ports/InkSurface.h"

namespace veska {

// The character the icon writes.
inline constexpr std::int32_t kIconGlyph = 'V';
// The page and the ink, as 0xRRGGBB: the saver's first-run colours.
inline constexpr std::uint32_t kIconPage = 0x000063;
inline constexpr std::uint32_t kIconInk = 0x00FFFF;

// The icon at `size` pixels square: the page's corner radius and the ink's
// outline pieces (closed polygons, filled together by the nonzero rule).
struct IconShape {
    double Size = 0;
    double CornerRadius = 0;
    std::vector<InkPoint> Points;
    std::vector<std::size_t> Runs;
};

// The shape of the glyph's strokes in `font` at `size`. Raises the font's
// errors; a font without the glyph gives its stand-in dot.
IconShape BuildIconShape(const TPline& font, double size);

// The shape as an SVG document (the page, the ink as one path).
std::string IconSvg(const IconShape& shape);

// One picture of a Windows icon: `size` pixels square, rows top first, each
// pixel B, G, R, A (straight, not premultiplied alpha).
struct IcoImage {
    std::int32_t Size = 0;
    std::vector<std::uint8_t> Bgra;
};

// A .ico file of the pictures: 32-bit images with their masks, which every
// Windows since XP, windres and NSIS read.
std::string IcoFile(std::span<const IcoImage> images);

} // namespace veska
