// The runs of the modes beside the classic switches, built from the engine's
// parts over the ports: trying the saver in a window, and XScreenSaver's
// conventions (drawing into its window, previewing in a given window).
#pragma once

#include "host/cli/CommandLine.h"
#include "ports/Application.h"
#include "ports/System.h"
#include "ports/Windows.h"

namespace veska {

// The default window of --window, in logical pixels, on a primary screen of
// `screen` logical pixels: 4:3, at most 1024 x 768 and three quarters of the
// screen.
ScreenSize DefaultTryOutSize(ScreenSize screen);

// --window: the full-size run in an ordinary window, under the
// single-instance lock; a key, a click or closing the window ends it.
int RunTryOutMode(Application& app, System& system, FrontEnd& front, const ExtraMode& mode);

// --root: the full-size run in XScreenSaver's window (or the root window),
// without the lock; SIGTERM ends it and the poem number is stored.
int RunRootMode(Application& app, System& system, FrontEnd& front, const ExtraMode& mode);

// --window-id ID: the preview inside mode.WindowId, without the lock.
int RunWindowIdMode(Application& app, System& system, FrontEnd& front, const ExtraMode& mode);

} // namespace veska
