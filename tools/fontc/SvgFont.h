// Reads a single-line SVG font (the <font>/<glyph unicode=… d=…> format of
// plotter fonts, such as the Hershey and EMS fonts that Inkscape ships) as
// glyph sources of our own, so that another hand can be built into a font or
// converted once and edited. See data/font/README.md. Built only where
// pugixml is (VESKA_FONTC_SVG).
#pragma once

#include "tools/fontc/GlyphSource.h"

#include <string>
#include <string_view>
#include <vector>

namespace veska::fontc {

struct SvgImportOptions {
    // Takes this much of the font's own slant away (x -= deslant * y), so that
    // the saver's italic adds the slant of the whole page.
    double deslant = 0;
    // Writes each stroke as a smooth curve through the font's points, with
    // sharp corners kept, instead of straight segments between them (plotter
    // fonts are often sampled coarsely).
    bool smooth = false;
};

struct SvgImport {
    std::vector<GlyphSource> glyphs;  // in grid units, in the order of their codes
    std::vector<std::string> skipped; // one line for each glyph left out, and why
};

// The glyphs of the first <font> in `text`, each mapped to its Windows-1251
// code. Units: the font's x-height becomes ours (9 grid units), else its
// cap-height becomes the capitals' 18, else its em counts as 18 / 0.7; the
// base line stays at y = 0. Glyphs whose character 1251 lacks, control codes
// and the space, ligatures and glyphs without strokes are skipped and listed.
// Letters (a to z and the Cyrillic ones) begin at x = 0; other glyphs keep a
// left bearing of 1.5, and the signs from code 97 up stand apart
// ("separate"). In a joined letter the strokes after the end of its body (a
// dot, a bar) are marks, and an "exit" brings the pen back to that end. Each stroke keeps the line
// of its <glyph> in the file, for messages. Throws Exception naming the file (and line) when the
// text is not an SVG font or a path cannot be read.
SvgImport ReadSvgFont(std::string_view text, const std::string& fileName,
                      const SvgImportOptions& options = {});

// The same for a file.
SvgImport ReadSvgFontFile(const std::string& fileName, const SvgImportOptions& options = {});

} // namespace veska::fontc
