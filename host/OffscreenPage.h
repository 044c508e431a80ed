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

#include "host/SettingsOverrides.h"
#include "ink/MemoryCanvas.h"
#include "ink/OffscreenInk.h"
#include "ports/Screen.h"
#include "ports/System.h"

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

} // namespace veska
