// Screens and the windows on them, as numbers the command line and foreign
// windows pass around.
#pragma once

#include <cstdint>

namespace veska {

// A window as the system names it: an HWND on Windows, an X11 window id on
// Linux. Command lines and foreign windows pass these around as numbers.
using NativeHandle = std::intptr_t;

struct ScreenSize {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

} // namespace veska
