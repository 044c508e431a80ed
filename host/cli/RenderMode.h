// --render FILE.png: one finished page drawn offscreen (host/OffscreenPage.h)
// and written to a file, without a window.
#pragma once

#include <functional>
#include <string>

#include "host/OffscreenPage.h"
#include "host/cli/CommandLine.h"

namespace veska {

// Writes a finished page to a file as PNG; raises an Exception on failure.
// Each front end brings its own encoder (libpng on Linux, GDI+ on Windows).
using PageFileWriter = std::function<void(const MemoryCanvas& page, const std::string& file)>;

// --render FILE.png [--size WxH]: draws the page with `ink` and writes it
// with `write`.
// Nothing opens a window: every error goes to stderr. Returns the exit code,
// 0 when the page was written and 1 otherwise.
int RenderPageMode(System& system, const ExtraMode& mode, const PageFileWriter& write,
                   const OffscreenPageMaker& ink = {});

} // namespace veska
