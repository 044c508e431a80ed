// The files fontc reads and writes: the folder of sources, and the compiled
// font as a filer record or as text pairs.
#pragma once

#include "tools/fontc/CompileFont.h"
#include "tools/fontc/GlyphSource.h"

#include <string>
#include <vector>

namespace veska::fontc {

// Parses every *.glyph file under `folder` (sub-folders included), in name
// order. A file's name must begin with its entry number, so that a glyph is
// found by its code: glyphs/097.glyph holds "code 97".
std::vector<GlyphSource> ReadSourceFolder(const std::string& folder);

// Writes the font to `fileName`: text pairs for a name ending in .t2d (any
// case), else the filer record. The file is replaced only when complete.
void WriteFont(const CompiledFont& font, const std::string& fileName);

} // namespace veska::fontc
