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

// The bytes of a file; throws Exception when it cannot be read.
std::string ReadWholeFile(const std::string& fileName);

// Writes each glyph as NNN.glyph (its code) into `folder`, creating it, each
// headed by the character and `origin`. Refuses before writing anything when
// one of the files exists: converted glyphs never overwrite edited ones.
void WriteGlyphFolder(const std::vector<GlyphSource>& glyphs, const std::string& folder,
                      const std::string& origin);

// The sources with every glyph of `overrides` in place of the one of the
// same code (pictures are kept).
std::vector<GlyphSource> ReplaceGlyphs(std::vector<GlyphSource> sources,
                                       const std::vector<GlyphSource>& overrides);

} // namespace veska::fontc
