// The live miniature inside a window of the display settings: the same pages
// as the full-screen run, scaled to the window, faster, with a short pause,
// ending when the window goes away. It stores nothing.
#pragma once

#include <cstdint>

#include "host/PageCycle.h"
#include "host/RunContext.h"
#include "ports/Windows.h"

namespace veska {

// The font size that keeps the writing's proportion to the page: the page's
// height over (the screen's height over the font size), to the nearest whole
// number (halves to even), at least 1. A font size of 0 (or a screen of no
// height) makes the division fail with an error.
std::int32_t PreviewFontSize(std::int32_t pageHeight, std::int32_t screenHeight,
                             std::int32_t fontSize);

// Pages until the stop: scales the font size, sets a pause of 1 second and
// runs the page cycle, draining events after each turn. Any error ends it
// silently.
void PreviewPages(RunContext& ctx, Canvas& canvas, PageRenderer& renderer);

// The preview inside the window `parent` (/p, --window-id). PreviewMode
// must be set. Returns at once when no window can be made there; errors of
// loading the data pass to the caller.
void RunPreview(RunContext& ctx, NativeHandle parent, FrontEnd& front);

} // namespace veska
