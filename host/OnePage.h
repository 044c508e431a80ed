// One finished page drawn offscreen, the way the saver draws the first page
// of a run: the run's files and settings, NextPoem, the picture and the poem,
// without pauses and without the wait after the page. `--render` on every
// front end and the checks that compare pages all go through here, so a page
// written to a file is the page the saver would have shown.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/ExtraModes.h"
#include "platform/Platform.h"
#include "platform/memory/MemoryCanvas.h"
#include "platform/memory/OffscreenPage.h"

namespace veska {

// The page of --render without --size.
inline constexpr ScreenSize kDefaultRenderPage{1024, 768};

// Loads what a run loads (font, poems, settings with `overrides` laid over
// them), then draws one page of `page` size with the ink of `ink`; without
// one, on the memory canvas with the old line rules and in the classic hand,
// pixel for pixel the same on every system. Empty when loading failed: the reason went to
// system.ShowMessage, as at the start of a saver run. Errors while drawing
// pass on.
std::optional<MemoryCanvas> DrawOnePage(System& system, ScreenSize page,
                                        const SettingsOverrides& overrides = {},
                                        const OffscreenPageMaker& ink = {});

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
