// Lays a poem out as handwriting (glyphs from the vector font, cursive joins,
// a little random play per letter, an optional random slant, a small random
// tilt of the whole text) and draws it.
#pragma once

#include "base/Random.h"
#include "pline/Plines.h"
#include "render/PathLabels.h"
#include "render/StrokeDrawer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace veska {

struct WritingStyle {
    bool Italic = false;
    double WidthFactor = 0.7;   // horizontal scale of each glyph
    std::int32_t FontSize = 25; // pixels per font unit
};

// Fills `path` (made dimension 3, cleared first) with the pen path of the
// whole poem in page pixels: centred on the page, at least 10 pixels from the
// left and top edges before the tilt, then turned about the page centre. A
// poem that would reach into the margin at style.FontSize is written at the
// largest size that keeps it inside (render/PageFit.h).
// Lines are 8-bit text; each byte is a character code of the font. `font` may
// be null: every character other than a space then becomes a dot. Random
// draws, in order: per character the slant (only for a glyph from the font
// when Italic is on) and the jitter; then the tilt. With `labels`, what each
// vertex writes goes there (the words and marks of the poem, in order).
void BuildPoemPath(const std::vector<std::string>& poem, const TPline* font,
                   const WritingStyle& style, std::int32_t pageWidth, std::int32_t pageHeight,
                   RandomSource& random, TPline& path, PathLabels* labels = nullptr);

// Reseeds `random` from the clock (a fixed source ignores this), lays the poem
// out with BuildPoemPath and draws it at `speed`.
void WritePoem(const std::vector<std::string>& poem, const TPline* font, const WritingStyle& style,
               std::int32_t speed, std::int32_t pageWidth, std::int32_t pageHeight,
               RandomSource& random, StrokeDrawer& drawer);

} // namespace veska
