// One page of handwriting as the saver writes it, drawn into memory: for
// reviewing the font by eye and for reading it back with an OCR engine.
#pragma once

#include "ink/MemoryCanvas.h"
#include "ink/OffscreenInk.h"
#include "pline/Plines.h"
#include "render/HandKind.h"
#include "settings/PenChoice.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace veska::fontsheet {

struct PageOptions {
    bool italic = false;
    double widthFactor = 0.7;
    int fontSize = 25;
    bool bold = false;         // the saver's bold pen for the font size instead of the plain one
    int penWidth = 0;          // a pen this many pixels wide, whatever bold says; 0 for none
    PenKind pen = kDefaultPen; // the shaded pen's hairline is the pen above
    double shade = 0;          // the shaded pen's full width in pixels; 0: the saver's
    bool tilt = true;          // the writer's random tilt of the whole text
    int picture = 0;           // picture number drawn under the text, 0 for none
    int pageWidth = 0;         // 0: the page is cut to the text with a margin
    int pageHeight = 0;
    std::uint64_t seed = 1;
    HandKind hand = kDefaultHand;
};

// Lays the poem out with the saver's writer and draws it with the ink of
// `ink` (the screen's smooth ink); without one, with the old one-pixel line
// rules. Lines are Windows-1251 bytes; an empty line should hold one space, as
// poem collections deliver it.
std::unique_ptr<MemoryCanvas> RenderPoemPage(const TPline& font,
                                             const std::vector<std::string>& poem,
                                             const PageOptions& options,
                                             const OffscreenPageMaker& ink = {});

} // namespace veska::fontsheet
