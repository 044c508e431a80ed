// GDI+ started for the life of the object, and shut down with it.
#pragma once

#include "platform/win32/Win32.h"

namespace veska::win32 {

class GdiplusSession {
public:
    GdiplusSession();
    ~GdiplusSession();
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;
    // False when GDI+ could not start: then nothing of it may be called.
    bool Ok() const { return ok_; }

private:
    ULONG_PTR token_ = 0;
    bool ok_ = false;
};

} // namespace veska::win32
