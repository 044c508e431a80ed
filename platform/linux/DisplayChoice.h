// Which display shows a mode, chosen before any front end starts: Wayland in
// a Wayland session (the saver's own layer-shell pages for /s where the
// compositor has the layer shell, Qt's Wayland plugin for the rest), X11
// otherwise and for the modes that draw into X11 windows. Without a display
// Qt ends the process with an abort: modes that need one say so in one line
// instead; modes that show nothing run without one.
#pragma once

#include <string>

#include "host/cli/CommandLine.h"

namespace veska {

enum class FrontEndKind {
    None,         // no display: one line on stderr was written; exit code 1
    Qt,           // Qt's own windows, on the platform named below
    WaylandPages, // the saver's own layer-shell pages (/s)
};

struct DisplayChoice {
    FrontEndKind Kind = FrontEndKind::None;
    // Qt's platform plugin for Kind Qt ("xcb", "wayland", "offscreen"); empty:
    // the one Qt's environment names.
    std::string QtPlatform;
};

DisplayChoice PrepareDisplay(const ExtraMode& mode);

// After Qt has started: --root, --window-id and /p ID draw into windows of
// other X11 programs, which only Qt's X11 platform reaches. False, after one
// line on stderr, when such a mode runs on another platform (Qt's Wayland
// plugin); the caller then ends with exit code 1.
bool CheckForeignWindows(const ExtraMode& mode, const std::vector<std::string>& args);

} // namespace veska
