// --record FILE.inkml|FILE.svg: the page --render would draw (through the one
// offscreen page, host/OffscreenPage.h), with the pen's whole course, written
// as InkML or as an animated SVG by the file's extension.
#pragma once

#include "host/OffscreenPage.h"
#include "host/cli/CommandLine.h"

namespace veska {

// Draws the page with `ink` and writes the file in one step (SafeFile.h).
// Nothing opens a window: every error goes to stderr. Returns the exit code,
// 0 when the file was written and 1 otherwise.
int RecordPageMode(System& system, const CommandLine& mode, const OffscreenInkMaker& ink = {});

} // namespace veska
