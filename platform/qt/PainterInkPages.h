// Offscreen pages drawn with the screen's ink on Linux, for programs that
// write pages to files without knowing the toolkit behind the ink.
#pragma once

#include "ink/OffscreenInk.h"

namespace veska {

OffscreenPageMaker PainterInkPages();

} // namespace veska
