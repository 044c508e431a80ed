#include "tools/fontc/CompileFont.h"

#include "base/Errors.h"

#include <algorithm>
#include <array>
#include <string>

namespace veska::fontc {
namespace {

[[noreturn]] void Fail(const GlyphSource& g, int line, const std::string& what) {
    throw Exception(g.file + ":" + std::to_string(line) + ": " + what);
}

std::string EntryName(const GlyphSource& g) {
    return (g.picture ? "picture " : "code ") + std::to_string(g.entry);
}

// The strokes of one source with lifts between them, and around them when
// the writer must never join it (pictures, and glyphs marked "separate").
std::vector<Point> CompileEntry(const GlyphSource& g) {
    std::vector<Point> out;
    const bool detached = g.picture || g.separate;
    if (detached) out.push_back(kLift);
    for (std::size_t i = 0; i < g.strokes.size(); ++i) {
        const StrokeSource& s = g.strokes[i];
        if (i > 0) out.push_back(kLift);
        for (Point p : FlattenStroke(s, g.units, g.picture ? kPictureFlatness : kGlyphFlatness)) {
            if (!(p.y > kLiftLimit))
                Fail(g, s.line,
                     "point at y = " + std::to_string(p.y * g.units) +
                         " would read as a pen lift; keep every point above y = " +
                         std::to_string(kLiftLimit * g.units));
            out.push_back(p);
        }
    }
    if (detached) out.push_back(kLift);
    return out;
}

// The picture drawer measures a picture with the first point counting only
// towards the minimum; a picture whose first point is its rightmost or
// topmost would come out too large.
void CheckPictureStart(const GlyphSource& g, const std::vector<Point>& pts) {
    const Point* first = nullptr;
    double maxX = -1e300, maxY = -1e300;
    for (const Point& p : pts) {
        if (p.y <= kLiftLimit) continue;
        if (!first) {
            first = &p;
            continue;
        }
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    if (first && (first->x > maxX || first->y > maxY))
        Fail(g, g.strokes.front().line,
             "a picture must not start at its rightmost or topmost point; "
             "begin with another stroke or reverse this one");
}

} // namespace

CompiledFont CompileFont(const std::vector<GlyphSource>& sources) {
    std::array<const GlyphSource*, kDirectorySize> glyphs{};
    std::array<const GlyphSource*, 33> pictures{};
    for (const GlyphSource& g : sources) {
        auto& slot = g.picture ? pictures[static_cast<std::size_t>(g.entry)]
                               : glyphs[static_cast<std::size_t>(g.entry)];
        if (slot) Fail(g, 1, EntryName(g) + " is already defined in " + slot->file);
        slot = &g;
    }

    CompiledFont font;
    while (font.pictureCount < 32 && pictures[static_cast<std::size_t>(font.pictureCount) + 1])
        ++font.pictureCount;
    for (std::size_t n = static_cast<std::size_t>(font.pictureCount) + 1; n <= 32; ++n)
        if (pictures[n])
            Fail(*pictures[n], 1,
                 "pictures must be numbered from 1 without gaps; picture " +
                     std::to_string(font.pictureCount + 1) + " is missing");
    // Entries 1 to 32 double as the picture table: a glyph there would be
    // counted as a picture or hidden by one.
    for (std::size_t c = 1; c <= 32; ++c)
        if (glyphs[c])
            Fail(*glyphs[c], 1,
                 "code " + std::to_string(c) +
                     " belongs to the picture table; control codes and the space take no glyph");
    if (glyphs[0]) Fail(*glyphs[0], 1, "code 0 cannot hold a glyph");

    font.vertices.assign(kDirectorySize, Point{0, 0});
    auto place = [&](std::size_t entry, const GlyphSource& g) {
        std::vector<Point> pts = CompileEntry(g);
        if (g.picture) CheckPictureStart(g, pts);
        if (IsJoinedCode(g.entry) && !g.picture && !g.separate &&
            g.strokes.back().kind == StrokeKind::Dot)
            Fail(g, g.strokes.back().line,
                 "a joined letter must end where the next letter joins; add \"exit x,y\"");
        const auto first = font.vertices.size();
        font.vertices.insert(font.vertices.end(), pts.begin(), pts.end());
        font.vertices[entry] = {static_cast<double>(first),
                                static_cast<double>(font.vertices.size() - 1)};
    };
    for (std::size_t n = 1; n <= static_cast<std::size_t>(font.pictureCount); ++n)
        place(n, *pictures[n]);
    for (std::size_t c = 0; c < kDirectorySize; ++c)
        if (glyphs[c]) place(c, *glyphs[c]);
    return font;
}

} // namespace veska::fontc
