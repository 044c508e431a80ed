// Without a display Qt ends the process with an abort. Modes that need one
// say so in one line instead; modes that show nothing (no argument, /a, an
// unknown letter) run without one.
#pragma once

#include <string>
#include <vector>

#include "host/ExtraModes.h"

namespace veska {

// Checks the display the mode needs before Qt is started. False, after the
// one line on stderr, when there is none; the caller then ends with exit
// code 1.
bool PrepareDisplay(const ExtraMode& mode, const std::vector<std::string>& args);

// After Qt has started: --root, --window-id and /p ID draw into windows of
// other X11 programs, which only Qt's X11 platform reaches. False, after one
// line on stderr, when such a mode runs on another platform (Qt's Wayland
// plugin); the caller then ends with exit code 1.
bool CheckForeignWindows(const ExtraMode& mode, const std::vector<std::string>& args);

} // namespace veska
