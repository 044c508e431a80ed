// Review sheets of the handwriting font: every glyph with its code, and every
// picture with its number, drawn by the project's renderer into memory.
#pragma once

#include "ink/MemoryCanvas.h"
#include "pline/Plines.h"

#include <memory>
#include <vector>

namespace veska::fontsheet {

struct GlyphSheetOptions {
    int pixelsPerUnit = 60;   // font size of the glyphs
    double widthFactor = 0.7; // as the writer squeezes them
    int columns = 16;
    std::vector<int> codes; // only these codes, in this order; empty for every glyph
};

// Draws a pen path onto `canvas` in `color` with a pen `width` pixels wide,
// all at once: the step length is the saver's, nothing waits.
// With a shaded pen when `shade` is above `hair`.
void DrawPath(Canvas& canvas, const TPline& path, TColor color, int width, double hair = 0,
              double shade = 0);

// Every code from 1 to 255 whose directory entry holds a glyph (or the
// codes asked for), in a grid:
// the glyph on its base line (blue), its left edge x = 0 (grey), the code
// above it, and the joins marked: the first point green, the last red, when
// they are points rather than lifts.
std::unique_ptr<MemoryCanvas> DrawGlyphSheet(const TPline& font, const GlyphSheetOptions& options);

// Every picture of the font, each fitted into a cell as the saver fits it
// to a page, with its number.
std::unique_ptr<MemoryCanvas> DrawPictureSheet(const TPline& font, int cellWidth, int cellHeight,
                                               int columns);

} // namespace veska::fontsheet
