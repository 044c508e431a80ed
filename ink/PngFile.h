// PNG output of the in-memory canvas, through libpng's simplified API. Built
// where libpng is available (not in the Windows cross build).
#pragma once

#include "ink/MemoryCanvas.h"

#include <string>

namespace veska {

// Writes the raster as an 8-bit RGB PNG. The file is written beside its final
// name first and then moved over it, so a failed write leaves any earlier file
// intact. Failures raise EFCreateError or EWriteError.
void SavePng(const MemoryCanvas& canvas, const std::string& fileName);

} // namespace veska
