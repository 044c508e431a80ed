// The one way platform/win32 reaches the Windows API: the SDK headers with
// the macros that would otherwise leak min/max and narrow-string names.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
