// How wide the pen is that writes the poem, from the settings that ask for
// it. Every front end and tool that writes a page takes its pen from here.
#pragma once

#include <cstdint>

#include "settings/PenChoice.h"

namespace veska {

// The pen's width in logical pixels (before a screen's device pixel ratio)
// for the stored Bold value (0 plain, 1 bold; any other byte a file holds
// counts as a heavier weight) at a font size of `fontSize` pixels per font
// unit.
//
// Below twice the saver's default size it is Bold + 1, as it always was: 1
// plain, 2 bold. Larger letters get a pen that many times as wide as the font
// size holds whole defaults (25 pixels): bold 4 from 50, 6 from 75. A pen of
// 2 pixels under letters 26 pixels high is a hair, and an OCR engine's speck
// filter drops it; growing in whole steps keeps plain half of bold, and
// never makes the pen heavier beside the letters than at the default size.
// The growth stops at 10 steps (font size 250), far beyond any screen's
// poem.
std::int32_t PoemPenWidth(std::uint8_t bold, std::int32_t fontSize);

// The shaded pen, a pointed pen whose line swells on the strokes going down
// and thins to a hairline on the upstrokes and joins, in logical pixels.
struct ShadedPen {
    // The hairline: the plain pen of the font size, so never thinner than
    // the even line.
    std::int32_t Hair = 1;
    // The line on a stroke going straight down.
    double Full = 1;
};

// The shaded pen for the stored Bold value at a font size of `fontSize`.
// Its full width grows with the font size in the plain pen's steps, and below
// the default size shrinks with the letters, never below the hairline; bold
// makes it wider (a heavier weight wider still), the hairline stays.
ShadedPen PoemShadedPen(std::uint8_t bold, std::int32_t fontSize);

// The pens of a page as the page cycle sets them, in logical pixels: the
// even line of `Width` (the picture's pen, and the poem's when Full is 0),
// and for the shaded pen the poem's hairline and full width.
struct PagePens {
    std::int32_t Width = 1;
    std::int32_t Hair = 0;
    double Full = 0;
};

PagePens PagePensFor(PenKind pen, std::uint8_t bold, std::int32_t fontSize);

} // namespace veska
