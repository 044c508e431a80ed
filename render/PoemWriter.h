// Lays a poem out as handwriting and draws it. Two hands: the natural one
// (NaturalWriter.h: a letter's forms by its place in the word, joins by pair,
// one slant for the page) and the classic one, which writes each glyph of the
// font's directory as it stands, joined to the point before it where its
// code allows, with a little random play per letter and, when italic writing
// is on, a random slant of its own. Both turn the whole text by a small
// random tilt and fit it to the page alike.
#pragma once

#include "base/Random.h"
#include "pline/Plines.h"
#include "render/HandKind.h"
#include "render/StrokeDrawer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace veska {

struct WritingStyle {
    bool Italic = false;
    double WidthFactor = 0.7;   // horizontal scale of each glyph
    std::int32_t FontSize = 25; // pixels per font unit
    HandKind Hand = kDefaultHand;
};

// Fills `path` (made dimension 3, cleared first) with the pen path of the
// whole poem in page pixels: centred on the page, at least 10 pixels from the
// left and top edges before the tilt, then turned about the page centre. A
// poem that would reach into the margin at style.FontSize is written at the
// largest size that keeps it inside (render/PageFit.h).
// Lines are 8-bit text; each byte is a character code of the font. `font` may
// be null: every character other than a space then becomes a dot. Random
// draws of the classic hand, in order: per character the slant (only for a
// glyph from the font when Italic is on) and the jitter; then the tilt. The
// natural hand's: per character that is not a space its form (where it has
// two or more to choose from) and its instance; then the tilt.
void BuildPoemPath(const std::vector<std::string>& poem, const TPline* font,
                   const WritingStyle& style, std::int32_t pageWidth, std::int32_t pageHeight,
                   RandomSource& random, TPline& path);

// Reseeds `random` from the clock (a fixed source ignores this), lays the poem
// out with BuildPoemPath and draws it at `speed`.
void WritePoem(const std::vector<std::string>& poem, const TPline* font, const WritingStyle& style,
               std::int32_t speed, std::int32_t pageWidth, std::int32_t pageHeight,
               RandomSource& random, StrokeDrawer& drawer);

} // namespace veska
