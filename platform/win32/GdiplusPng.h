// PNG output of an offscreen page on Windows, through GDI+, the system's own
// image encoder (the cross build has no libpng, and needs none).
#pragma once

#include <string>

#include "ink/MemoryCanvas.h"

namespace veska::win32 {

// Writes the page as a PNG file named by the UTF-8 `fileName`. The file is
// written beside its final name first and then moved over it, so a failed
// write leaves an earlier file intact. Failures raise EFCreateError.
void SavePngWithGdiplus(const MemoryCanvas& page, const std::string& fileName);

} // namespace veska::win32
