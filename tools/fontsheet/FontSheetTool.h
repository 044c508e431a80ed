// The fontsheet program: its command line and its sheets. Each build that
// makes the program gives it the screen's ink it has (none: every page in the
// old one-pixel line rules).
#pragma once

#include "ink/OffscreenInk.h"

namespace veska::fontsheet {

// The program's main, with `screenInk` for pages in the screen's ink.
int FontSheetMain(int argc, char** argv, const OffscreenInkMaker& screenInk);

} // namespace veska::fontsheet
