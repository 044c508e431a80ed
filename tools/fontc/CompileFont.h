// Lays the compiled strokes of all sources out as the font polyline: a
// directory of 256 entries (first and last vertex index of each entry's
// strokes, (0, 0) for none), then the stroke data, pen lifts between strokes.
#pragma once

#include "tools/fontc/Flatten.h"
#include "tools/fontc/GlyphSource.h"

#include "render/FontForms.h"
#include "render/LaidOutLine.h"

#include <vector>

namespace veska::fontc {

inline constexpr int kDirectorySize = 256;
// A vertex whose y is at or below this is a pen lift; every point lies above.
inline constexpr double kLiftLimit = -0.999999;
inline constexpr Point kLift{-1, -1};

struct CompiledFont {
    // The directory, the stroke data of its entries, the stroke data of the
    // further forms, and the table of every glyph's forms
    // (render/FontForms.h).
    std::vector<Point> vertices;
    std::vector<GlyphForm> forms; // as in the table: by code, each main form first
    int pictureCount = 0;
};

// Whether the writer joins a glyph of this code to the letter before it.
inline bool IsJoinedCode(int code) {
    return !StandsAlone(static_cast<unsigned char>(code));
}

// Compiles every source into one font. Throws Exception naming the file (and
// line, where there is one) of the first source that breaks a layout rule.
CompiledFont CompileFont(const std::vector<GlyphSource>& sources);

} // namespace veska::fontc
