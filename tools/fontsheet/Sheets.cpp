#include "tools/fontsheet/Sheets.h"

#include "render/Font.h"
#include "render/Pacer.h"
#include "render/PictureDrawer.h"
#include "render/StrokeDrawer.h"

#include <algorithm>
#include <string>
#include <vector>

namespace veska::fontsheet {
namespace {

constexpr TColor kPaper = 0xFFFFFF;
constexpr TColor kInk = 0x202020;
constexpr TColor kBaseLine = 0xF0C8A0; // light blue (0x00BBGGRR)
constexpr TColor kLeftEdge = 0xD8D8D8;
constexpr TColor kLabel = 0x2030C0; // red-brown
constexpr TColor kEntry = 0x30A030; // green
constexpr TColor kExit = 0x2020E0;  // red

// A pen path never starts with a lift (the drawer would draw its first
// vertex as a dot) and always ends with one.
void AddLift(TPline& path) {
    if (path.Count() > 0) path.AddValues({0, 0, 0});
}

// Appends the strokes of `entry` as a pen path: x scaled by `width`, the
// glyph's own origin at (originX, baseY), `size` pixels per unit.
void AppendGlyph(const TPline& font, int entry, double originX, double baseY, double size,
                 double width, TPline& path) {
    TPline glyph(2);
    FetchStrokes(&font, entry, glyph);
    AddLift(path);
    for (std::int32_t i = 0; i < glyph.Count(); ++i) {
        const double* v = glyph.GetVertex(i);
        if (IsFontLift(v[1]))
            AddLift(path);
        else
            path.AddValues({originX + v[0] * width * size, baseY - v[1] * size, 1});
    }
    AddLift(path);
}

// Writes `text` with the font's own signs, each standing on its own.
void AppendLabel(const TPline& font, const std::string& text, double x, double baseY, double size,
                 TPline& path) {
    for (char c : text) {
        TPline glyph(2);
        FetchStrokes(&font, static_cast<unsigned char>(c), glyph);
        double minX = 0, maxX = 0;
        for (std::int32_t i = 0; i < glyph.Count(); ++i) {
            const double* v = glyph.GetVertex(i);
            if (IsFontLift(v[1])) continue;
            minX = std::min(minX, v[0]);
            maxX = std::max(maxX, v[0]);
        }
        AppendGlyph(font, static_cast<unsigned char>(c), x - minX * 0.7 * size, baseY, size, 0.7,
                    path);
        x += (maxX - minX) * 0.7 * size + 0.15 * size;
    }
}

void Mark(MemoryCanvas& canvas, double x, double y, TColor color) {
    const auto cx = static_cast<std::int32_t>(x), cy = static_cast<std::int32_t>(y);
    canvas.FillRect(cx - 2, cy - 2, cx + 3, cy + 3, color);
}

bool HasGlyph(const TPline& font, int code) {
    const double* v = font.GetVertex(code);
    return v[0] + v[1] > 0;
}

} // namespace

void DrawPath(Canvas& canvas, const TPline& path, TColor color, int width, double hair,
              double shade) {
    constexpr double kSpeed = 40; // only the step length
    NullPacer pacer;
    StrokeDrawer drawer(canvas, pacer);
    canvas.SetPenColor(color);
    canvas.SetPenWidth(width);
    canvas.SetPenShade(hair, shade);
    drawer.DrawPenPath(path, kSpeed);
}

std::unique_ptr<MemoryCanvas> DrawGlyphSheet(const TPline& font, const GlyphSheetOptions& o) {
    std::vector<int> codes;
    if (o.codes.empty()) {
        for (int code = 1; code < 256; ++code)
            if (code != 32 && HasGlyph(font, code)) codes.push_back(code);
    } else {
        for (int code : o.codes)
            if (code > 0 && code < 256 && HasGlyph(font, code)) codes.push_back(code);
    }
    const double size = o.pixelsPerUnit;
    const int cellW = static_cast<int>(size * 1.9), cellH = static_cast<int>(size * 2.3);
    const int rows = (static_cast<int>(codes.size()) + o.columns - 1) / o.columns;
    auto canvas =
        std::make_unique<MemoryCanvas>(o.columns * cellW, std::max(rows, 1) * cellH, kPaper);

    TPline ink(3), labels(3);
    struct Ends {
        double x0, y0, x1, y1;
        bool first, last;
    };
    std::vector<Ends> ends;
    for (std::size_t k = 0; k < codes.size(); ++k) {
        const int code = codes[k];
        const int left = static_cast<int>(k % static_cast<std::size_t>(o.columns)) * cellW;
        const int top = static_cast<int>(k / static_cast<std::size_t>(o.columns)) * cellH;
        const double originX = left + 0.35 * size, baseY = top + 1.45 * size;
        canvas->FillRect(left, static_cast<std::int32_t>(baseY), left + cellW,
                         static_cast<std::int32_t>(baseY) + 1, kBaseLine);
        canvas->FillRect(static_cast<std::int32_t>(originX), top + cellH / 5,
                         static_cast<std::int32_t>(originX) + 1, top + cellH - 4, kLeftEdge);
        AppendLabel(font, std::to_string(code), left + 4, top + 0.3 * size, 0.22 * size, labels);
        AppendGlyph(font, code, originX, baseY, size, o.widthFactor, ink);

        TPline glyph(2);
        FetchStrokes(&font, code, glyph);
        if (glyph.Count() > 0) {
            const double* f = glyph.GetVertex(0);
            const double* l = glyph.GetVertex(glyph.Count() - 1);
            ends.push_back({originX + f[0] * o.widthFactor * size, baseY - f[1] * size,
                            originX + l[0] * o.widthFactor * size, baseY - l[1] * size,
                            !IsFontLift(f[1]), !IsFontLift(l[1])});
        }
    }
    DrawPath(*canvas, labels, kLabel, 1);
    DrawPath(*canvas, ink, kInk, 2);
    for (const Ends& e : ends) {
        if (e.first) Mark(*canvas, e.x0, e.y0, kEntry);
        if (e.last) Mark(*canvas, e.x1, e.y1, kExit);
    }
    return canvas;
}

std::unique_ptr<MemoryCanvas> DrawPictureSheet(const TPline& font, int cellWidth, int cellHeight,
                                               int columns) {
    const int count = CountPictures(font);
    const int rows = std::max(1, (count + columns - 1) / columns);
    auto canvas = std::make_unique<MemoryCanvas>(columns * cellWidth, rows * cellHeight, kPaper);
    TPline ink(3), labels(3);
    for (int n = 1; n <= count; ++n) {
        const int left = ((n - 1) % columns) * cellWidth, top = ((n - 1) / columns) * cellHeight;
        TPline picture(3);
        BuildPicturePath(&font, n, cellWidth, cellHeight, picture);
        for (std::int32_t i = 0; i < picture.Count(); ++i) {
            const double* v = picture.GetVertex(i);
            ink.AddValues({v[0] + left, v[1] + top, v[2]});
        }
        AppendLabel(font, std::to_string(n), left + 6, top + 22, 16, labels);
    }
    DrawPath(*canvas, labels, kLabel, 1);
    DrawPath(*canvas, ink, kInk, 2);
    return canvas;
}

} // namespace veska::fontsheet
