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

// One form compiled: its vertices, and where in them (0 for the first) the
// letter proper begins and ends and its marks lie.
struct CompiledForm {
    std::vector<Point> pts;
    std::size_t bodyFrom = 0, bodyTo = 0;
    std::size_t marksFrom = 1, marksTo = 0; // none unless marksFrom <= marksTo
};

// The strokes of one form with lifts between them, and around them when the
// writer must never join it (pictures, and glyphs marked "separate"). A
// joined letter with marks and no "exit" gets one: after the marks the pen
// comes back to the end of the letter's last stroke, where the next letter
// joins.
CompiledForm CompileForm(const GlyphSource& g, const std::vector<StrokeSource>& strokes) {
    CompiledForm f;
    std::vector<Point>& out = f.pts;
    const bool detached = g.picture || g.separate;
    if (detached) out.push_back(kLift);
    std::size_t firstInk = strokes.size(), lastBody = strokes.size();
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        const bool inked =
            strokes[i].kind != StrokeKind::Entry && strokes[i].kind != StrokeKind::Exit;
        if (inked && firstInk == strokes.size()) firstInk = i;
        if (inked && !strokes[i].mark) lastBody = i;
    }
    std::size_t bodyEnd = 0;
    bool marks = false;
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        const StrokeSource& s = strokes[i];
        if (i > 0) out.push_back(kLift);
        const std::size_t base = out.size();
        std::vector<std::size_t> at;
        const std::vector<Point> pts =
            FlattenStroke(s, g.units, g.picture ? kPictureFlatness : kGlyphFlatness, &at);
        for (Point p : pts) {
            if (!(p.y > kLiftLimit))
                Fail(g, s.line,
                     "point at y = " + std::to_string(p.y * g.units) +
                         " would read as a pen lift; keep every point above y = " +
                         std::to_string(kLiftLimit * g.units));
            out.push_back(p);
        }
        if (i == firstInk) f.bodyFrom = base;
        if (i == lastBody) {
            f.bodyTo = out.size() - 1;
            bodyEnd = out.size() - 1;
        }
        for (std::size_t k = 0; k < s.points.size(); ++k) {
            if (s.points[k].bodyFrom) f.bodyFrom = base + at[k];
            if (s.points[k].bodyTo) f.bodyTo = base + at[k];
        }
        if (s.mark) {
            if (!marks) f.marksFrom = base;
            f.marksTo = out.size() - 1;
            marks = true;
        }
    }
    if (marks && IsJoinedCode(g.entry) && !detached && strokes.back().kind != StrokeKind::Exit) {
        out.push_back(kLift);
        out.push_back(out[bodyEnd]);
    }
    if (detached) out.push_back(kLift);
    return f;
}

void CheckForm(const GlyphSource& g, const std::vector<StrokeSource>& strokes) {
    const bool joined = IsJoinedCode(g.entry) && !g.picture && !g.separate;
    for (const StrokeSource& s : strokes)
        if (s.mark && !joined)
            Fail(g, s.line, "marks are written after a word: only joined letters have them");
    const StrokeSource& last = strokes.back();
    if (joined && last.kind == StrokeKind::Dot && !last.mark)
        Fail(g, last.line,
             "a joined letter must end where the next letter joins; add \"exit x,y\"");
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
    // Appends one form's vertices and returns its record.
    auto append = [&](const GlyphSource& g, const std::vector<StrokeSource>& strokes,
                      FormPlace place) {
        CheckForm(g, strokes);
        const CompiledForm f = CompileForm(g, strokes);
        if (g.picture) CheckPictureStart(g, f.pts);
        const auto first = static_cast<std::int32_t>(font.vertices.size());
        font.vertices.insert(font.vertices.end(), f.pts.begin(), f.pts.end());
        const auto at = [&](std::size_t i) { return first + static_cast<std::int32_t>(i); };
        GlyphForm form;
        form.Code = g.entry;
        form.Place = place;
        form.First = first;
        form.Last = static_cast<std::int32_t>(font.vertices.size()) - 1;
        form.BodyFrom = at(f.bodyFrom);
        form.BodyTo = at(f.bodyTo);
        const bool marks = f.marksFrom <= f.marksTo;
        form.MarksFrom = marks ? at(f.marksFrom) : form.Last + 1;
        form.MarksTo = marks ? at(f.marksTo) : form.Last;
        return form;
    };
    for (std::size_t n = 1; n <= static_cast<std::size_t>(font.pictureCount); ++n) {
        const GlyphForm p = append(*pictures[n], pictures[n]->strokes, FormPlace::Main);
        font.vertices[n] = {static_cast<double>(p.First), static_cast<double>(p.Last)};
    }
    // The directory's forms first, so that its entries point only into the
    // stroke data a reader of the directory alone knows; then the further
    // forms, which only the table names.
    std::vector<GlyphForm> mains;
    for (std::size_t c = 0; c < kDirectorySize; ++c) {
        if (!glyphs[c]) continue;
        mains.push_back(append(*glyphs[c], glyphs[c]->strokes, FormPlace::Main));
        font.vertices[c] = {static_cast<double>(mains.back().First),
                            static_cast<double>(mains.back().Last)};
    }
    for (const GlyphForm& main : mains) {
        font.forms.push_back(main);
        const GlyphSource& g = *glyphs[static_cast<std::size_t>(main.Code)];
        for (const FormSource& form : g.forms)
            font.forms.push_back(append(g, form.strokes, form.place));
    }
    const auto tableStart = static_cast<std::int32_t>(font.vertices.size());
    for (const TPoint2D v : EncodeFormTable(font.forms, tableStart))
        font.vertices.push_back({v.X, v.Y});
    return font;
}

} // namespace veska::fontc
