// PNG output of the in-memory canvas, through libpng's simplified API. Built
// where libpng is available (not in the Windows cross build).
#pragma once

#include "ink/MemoryCanvas.h"

#include <string>

namespace veska {

// Writes the raster as an 8-bit RGB PNG by the one safe-write rule
// (base/SafeFile.h): a failed write leaves any earlier file intact, and only a
// regular file is replaced. Failures raise EFCreateError (nothing could be
// created, or the target is refused) or EWriteError.
void SavePng(const MemoryCanvas& canvas, const std::string& fileName);

} // namespace veska
