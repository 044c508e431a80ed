// Offscreen pages drawn with the screen's ink on Linux, for programs that
// write pages to files without knowing the toolkit behind the ink.
#pragma once

#include "platform/memory/OffscreenPage.h"

namespace veska {

OffscreenPageMaker PainterInkPages();

} // namespace veska
