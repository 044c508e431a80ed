// Lays the compiled strokes of all sources out as the font polyline: a
// directory of 256 entries (first and last vertex index of each entry's
// strokes, (0, 0) for none), then the stroke data, pen lifts between strokes.
#pragma once

#include "tools/fontc/Flatten.h"
#include "tools/fontc/GlyphSource.h"

#include <vector>

namespace veska::fontc {

inline constexpr int kDirectorySize = 256;
// A vertex whose y is at or below this is a pen lift; every point lies above.
inline constexpr double kLiftLimit = -0.999999;
inline constexpr Point kLift{-1, -1};

struct CompiledFont {
    std::vector<Point> vertices; // the directory, then the stroke data
    int pictureCount = 0;
};

// Whether the writer joins a glyph of this code to the letter before it.
inline bool IsJoinedCode(int code) {
    return code < 33 || code > 96;
}

// Compiles every source into one font. Throws Exception naming the file (and
// line, where there is one) of the first source that breaks a layout rule.
CompiledFont CompileFont(const std::vector<GlyphSource>& sources);

} // namespace veska::fontc
