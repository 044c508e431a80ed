#include "tools/icon/IconInk.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "ink/PenOutline.h"
#include "render/Font.h"

namespace veska {
namespace {

// The glyph's strokes as polylines in font units (y up), lifts removed.
std::vector<std::vector<InkPoint>> GlyphStrokes(const TPline& font) {
    TPline strokes(2);
    FetchStrokes(&font, kIconGlyph, strokes);
    std::vector<std::vector<InkPoint>> out(1);
    for (std::int32_t i = 0; i < strokes.Count(); ++i) {
        const double* v = strokes.GetVertex(i);
        if (IsFontLift(v[1])) {
            if (!out.back().empty()) out.emplace_back();
            continue;
        }
        out.back().push_back({v[0], v[1]});
    }
    if (out.back().empty()) out.pop_back();
    return out;
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string s = text;
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

void PutU16(std::string& out, unsigned v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void PutU32(std::string& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

} // namespace

IconShape BuildIconShape(const TPline& font, double size) {
    const std::vector<std::vector<InkPoint>> strokes = GlyphStrokes(font);
    double left = std::numeric_limits<double>::max(), right = -left, bottom = left, top = -left;
    for (const auto& stroke : strokes)
        for (const InkPoint& p : stroke) {
            left = std::min(left, p.X);
            right = std::max(right, p.X);
            bottom = std::min(bottom, p.Y);
            top = std::max(top, p.Y);
        }
    IconShape shape;
    shape.Size = size;
    shape.CornerRadius = size * 0.18;
    if (strokes.empty()) return shape;
    // The pen swells to a tenth of the icon on its downstrokes, and never
    // thins below a pixel, so the letter still reads at 16 pixels.
    const PenShade pen{std::max(1.0, size * 0.035), std::max(1.6, size * 0.10)};
    const double room = size * 0.78 - pen.Full;
    const double scale = room / std::max({right - left, top - bottom, 1e-9});
    const double dx = (size - (right - left) * scale) / 2 - left * scale;
    const double dy = (size - (top - bottom) * scale) / 2 + top * scale;
    PenOutline outline(pen);
    for (const auto& stroke : strokes) {
        std::vector<InkPoint> page;
        for (const InkPoint& p : stroke)
            page.push_back({p.X * scale + dx, dy - p.Y * scale});
        outline.Build(page);
        shape.Points.insert(shape.Points.end(), outline.Points().begin(), outline.Points().end());
        shape.Runs.insert(shape.Runs.end(), outline.Runs().begin(), outline.Runs().end());
    }
    return shape;
}

std::string IconSvg(const IconShape& shape) {
    char colour[2][8];
    std::snprintf(colour[0], sizeof colour[0], "#%06X", static_cast<unsigned>(kIconPage));
    std::snprintf(colour[1], sizeof colour[1], "#%06X", static_cast<unsigned>(kIconInk));
    const std::string size = Number(shape.Size);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + size + "\" height=\"" + size;
    svg += "\" viewBox=\"0 0 " + size + " " + size + "\">\n";
    svg += "  <rect width=\"" + size + "\" height=\"" + size + "\" rx=\"";
    svg += Number(shape.CornerRadius) + "\" fill=\"" + colour[0] + "\"/>\n";
    svg += "  <path fill=\"" + std::string(colour[1]) + "\" fill-rule=\"nonzero\" d=\"";
    std::size_t at = 0;
    for (std::size_t run : shape.Runs) {
        for (std::size_t i = 0; i < run; ++i) {
            const InkPoint& p = shape.Points[at + i];
            svg += (i == 0 ? "M" : "L") + Number(p.X) + "," + Number(p.Y);
        }
        svg += "Z";
        at += run;
    }
    return svg + "\"/>\n</svg>\n";
}

std::string IcoFile(std::span<const IcoImage> images) {
    std::vector<std::string> bitmaps;
    for (const IcoImage& image : images) {
        const auto n = static_cast<std::size_t>(image.Size);
        if (image.Size <= 0 || image.Size > 256 || image.Bgra.size() != n * n * 4)
            throw std::invalid_argument("IcoFile: a picture of the wrong size");
        // A bottom-up DIB of twice the height: the colours, then the mask
        // (rows padded to four bytes), which a 32-bit picture leaves clear.
        std::string dib;
        PutU32(dib, 40);
        PutU32(dib, static_cast<std::uint32_t>(image.Size));
        PutU32(dib, static_cast<std::uint32_t>(image.Size * 2));
        PutU16(dib, 1);
        PutU16(dib, 32);
        PutU32(dib, 0);
        const std::size_t maskRow = (n + 31) / 32 * 4;
        PutU32(dib, static_cast<std::uint32_t>(n * n * 4 + maskRow * n));
        for (int i = 0; i < 4; ++i)
            PutU32(dib, 0);
        for (std::size_t row = n; row-- > 0;)
            dib.append(reinterpret_cast<const char*>(image.Bgra.data() + row * n * 4), n * 4);
        dib.append(maskRow * n, '\0');
        bitmaps.push_back(std::move(dib));
    }
    std::string ico;
    PutU16(ico, 0);
    PutU16(ico, 1);
    PutU16(ico, static_cast<unsigned>(images.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int size = images[i].Size;
        ico += static_cast<char>(size == 256 ? 0 : size);
        ico += static_cast<char>(size == 256 ? 0 : size);
        ico += '\0'; // no palette
        ico += '\0';
        PutU16(ico, 1);
        PutU16(ico, 32);
        PutU32(ico, static_cast<std::uint32_t>(bitmaps[i].size()));
        PutU32(ico, offset);
        offset += static_cast<std::uint32_t>(bitmaps[i].size());
    }
    for (const std::string& bitmap : bitmaps)
        ico += bitmap;
    return ico;
}

} // namespace veska
