// The one way platform/win32 reaches the Windows API: the SDK headers with
// the macros that would otherwise leak min/max, and the wide-character API
// as the default.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
// The wide-character API throughout: every text shown is UTF-16.
#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
