// GDI+'s headers, which need the COM basics and min/max that Win32.h leaves
// out. Only .cpp files include this.
#pragma once

#include "platform/win32/Win32.h"

#include <algorithm>
#include <objidl.h>
namespace Gdiplus {
using std::max;
using std::min;
} // namespace Gdiplus
#include <gdiplus.h>
