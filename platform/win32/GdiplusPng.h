// PNG output of an offscreen page on Windows, through GDI+, the system's own
// image encoder (the cross build has no libpng, and needs none).
#pragma once

#include <string>

#include "ink/MemoryCanvas.h"

namespace veska::win32 {

// Writes the page as a PNG file named by the UTF-8 `fileName`, by the one
// safe-write rule (base/SafeFile.h): a failed write leaves an earlier file
// intact, and only a regular file is replaced. Failures raise EFCreateError
// (the encoder failed, nothing could be created, the target is refused) or
// EWriteError.
void SavePngWithGdiplus(const MemoryCanvas& page, const std::string& fileName);

} // namespace veska::win32
