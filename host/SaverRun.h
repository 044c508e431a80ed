// The full-size run: the saver window's creation, which loads what the run
// needs, and its activation, which writes page after page until the user's
// stop is confirmed.
#pragma once

#include "host/PageCycle.h"
#include "host/RunContext.h"
#include "ports/Windows.h"

namespace veska {

// Loads the shared data, then the settings (they need the poem count). On an
// error shows its message (a message box and stderr), drops what was loaded
// and returns false: the run then ends without drawing and without storing a
// poem number it never read.
bool FormCreate(RunContext& ctx);

// Runs pages of `page` size on `canvas` until the stop is confirmed. An error
// inside ends the pages silently. Then stores the poem number and frees the
// shared data.
void FormActivate(RunContext& ctx, FrontEnd& front, ScreenSize page, Canvas& canvas,
                  PageRenderer& renderer);

// Runs `window` as a full-size saver window whose pages are `page` pixels:
// the renderer and the pacing are the real ones.
void RunFullSize(RunContext& ctx, FrontEnd& front, Surface& window, ScreenSize page);

// The /s mode: loads the data, opens the full-screen window and runs it on the
// primary screen's size.
void RunSaverMode(RunContext& ctx, FrontEnd& front);

} // namespace veska
