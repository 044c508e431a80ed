#include "tools/fontc/SvgFont.h"

#include "tools/fontc/CompileFont.h"
#include "tools/fontc/FontFiles.h"
#include "tools/fontc/SvgPath.h"

#include "base/CodePage.h"
#include "base/Errors.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

namespace veska::fontc {
namespace {

constexpr double kXHeight = 9;       // grid units
constexpr double kCapHeight = 18;    // grid units
constexpr double kLeftBearing = 1.5; // grid units, for glyphs that stand apart
constexpr double kCornerTurn = 60.0; // degrees: a sharper turn stays a corner
// Curves are cut finer than the font needs (0.002 font units), before scaling.
constexpr double kFlatnessGrid = kGlyphFlatness * kDefaultUnits;

std::string_view LocalName(const pugi::xml_node& node) {
    std::string_view name = node.name();
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

pugi::xml_node FindElement(const pugi::xml_node& from, std::string_view name) {
    for (pugi::xml_node child : from.children()) {
        if (child.type() != pugi::node_element) continue;
        if (LocalName(child) == name) return child;
        if (pugi::xml_node found = FindElement(child, name)) return found;
    }
    return {};
}

int LineOf(std::string_view text, std::ptrdiff_t offset) {
    if (offset < 0) return 1;
    const auto end = text.begin() + std::min<std::ptrdiff_t>(offset, std::ssize(text));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

// A positive number of font-face, or 0 when it is not given.
double FaceNumber(const pugi::xml_node& face, const char* name, const std::string& where) {
    const pugi::xml_attribute attr = face.attribute(name);
    if (!attr) return 0;
    std::string_view text = attr.value();
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !(value > 0) ||
        !std::isfinite(value))
        throw Exception(where + ": font-face " + name + " must be a positive number, not \"" +
                        std::string(attr.value()) + "\"");
    return value;
}

// Grid units per unit of the font.
double GridScale(const pugi::xml_node& face, const std::string& where) {
    if (!face) return kCapHeight / (0.7 * 1000);
    if (const double x = FaceNumber(face, "x-height", where)) return kXHeight / x;
    if (const double cap = FaceNumber(face, "cap-height", where)) return kCapHeight / cap;
    const double em = FaceNumber(face, "units-per-em", where);
    return kCapHeight / (0.7 * (em > 0 ? em : 1000));
}

// Letters join their neighbours; every other sign from code 97 up (braces,
// quotes, dashes) stands apart as the bundled font's do.
bool IsLetter(unsigned char code) {
    const char32_t u = Cp1251ToUnicode(code);
    return (u >= U'a' && u <= U'z') || (u >= U'A' && u <= U'Z') || (u >= 0x400 && u <= 0x4FF);
}

std::string Describe(const pugi::xml_node& glyph, std::string_view unicode) {
    std::string name = glyph.attribute("glyph-name").value();
    std::string text = "\"" + std::string(unicode) + "\"";
    return name.empty() ? text : name + " " + text;
}

double TurnDegrees(Point a, Point b, Point c) {
    const double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - b.x, vy = c.y - b.y;
    const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    if (lu < 1e-12 || lv < 1e-12) return 0;
    const double cosine = std::clamp((ux * vx + uy * vy) / (lu * lv), -1.0, 1.0);
    return std::acos(cosine) * 180 / std::numbers::pi;
}

StrokeSource MakeStroke(const SvgStroke& pts, bool smooth, int line) {
    StrokeSource s;
    s.line = line;
    if (pts.size() == 1) {
        s.kind = StrokeKind::Dot;
        s.points = {{pts[0].x, pts[0].y, false}};
        return s;
    }
    s.kind = smooth && pts.size() > 2 ? StrokeKind::Curve : StrokeKind::Line;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const bool corner = s.kind == StrokeKind::Curve && i > 0 && i + 1 < pts.size() &&
                            TurnDegrees(pts[i - 1], pts[i], pts[i + 1]) > kCornerTurn;
        s.points.push_back({pts[i].x, pts[i].y, corner});
    }
    return s;
}

// A joined letter leaves from the end of its body: the strokes after it (a
// dot, a bar) are marks, and the pen comes back to the body's end (the
// stroke end furthest right, the earliest of equals).
void AddExit(GlyphSource& g) {
    if (g.strokes.size() < 2) return;
    std::size_t best = 0;
    for (std::size_t i = 1; i < g.strokes.size(); ++i)
        if (g.strokes[i].points.back().x > g.strokes[best].points.back().x) best = i;
    if (best + 1 == g.strokes.size()) return;
    // What follows the body (the dot of i, the bar of t, the second stroke of
    // x) is written after the word.
    for (std::size_t i = best + 1; i < g.strokes.size(); ++i)
        g.strokes[i].mark = true;
    const ControlPoint end = g.strokes[best].points.back();
    StrokeSource exit;
    exit.kind = StrokeKind::Exit;
    exit.line = g.strokes.back().line;
    exit.points = {{end.x, end.y, false}};
    g.strokes.push_back(exit);
}

} // namespace

SvgImport ReadSvgFont(std::string_view text, const std::string& fileName,
                      const SvgImportOptions& options) {
    pugi::xml_document doc;
    // No DTD is read and no entity beyond XML's own is expanded: a font file
    // from elsewhere cannot make the reader fetch or include anything.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed)
        throw Exception(fileName + ":" + std::to_string(LineOf(text, parsed.offset)) +
                        ": not readable as XML: " + parsed.description());
    const pugi::xml_node font = FindElement(doc, "font");
    if (!font) throw Exception(fileName + ": no <font> element: not an SVG font");
    const double scale = GridScale(FindElement(font, "font-face"), fileName);

    SvgImport result;
    std::array<bool, kDirectorySize> taken{};
    for (pugi::xml_node glyph : font.children()) {
        if (glyph.type() != pugi::node_element || LocalName(glyph) != "glyph") continue;
        const int line = LineOf(text, glyph.offset_debug());
        const std::string unicode = glyph.attribute("unicode").value();
        const std::string what = Describe(glyph, unicode);
        auto skip = [&](const std::string& why) {
            result.skipped.push_back(fileName + ":" + std::to_string(line) + ": " + what + ": " +
                                     why);
        };
        if (unicode.empty()) {
            skip("no unicode character");
            continue;
        }
        bool lossy = false;
        const std::string bytes = Utf8ToCp1251(unicode, &lossy);
        if (bytes.size() != 1) {
            skip("more than one character (a ligature)");
            continue;
        }
        if (lossy) {
            skip("Windows-1251 has no such character");
            continue;
        }
        const auto code = static_cast<unsigned char>(bytes[0]);
        if (code < 33) {
            skip("control codes and the space take no glyph");
            continue;
        }
        if (taken[code]) {
            skip("an earlier glyph has the same character");
            continue;
        }
        std::vector<SvgStroke> strokes;
        try {
            strokes = ParseSvgPath(glyph.attribute("d").value(), kFlatnessGrid / scale);
        } catch (const Exception& e) {
            throw Exception(fileName + ":" + std::to_string(line) + ": " + what + ": " + e.what());
        }
        if (strokes.empty()) {
            skip("no strokes");
            continue;
        }
        taken[code] = true;

        GlyphSource g;
        g.file = fileName;
        g.entry = code;
        const bool joined = IsJoinedCode(code) && IsLetter(code);
        g.separate = IsJoinedCode(code) && !joined;
        double minX = 1e300;
        for (SvgStroke& s : strokes)
            for (Point& p : s) {
                p = {p.x * scale, p.y * scale};
                p.x -= options.deslant * p.y;
                minX = std::min(minX, p.x);
            }
        const double shift = (joined ? 0.0 : kLeftBearing) - minX;
        for (SvgStroke& s : strokes) {
            for (Point& p : s)
                p.x += shift;
            g.strokes.push_back(MakeStroke(s, options.smooth, line));
        }
        if (joined) AddExit(g);
        result.glyphs.push_back(std::move(g));
    }
    std::sort(result.glyphs.begin(), result.glyphs.end(),
              [](const GlyphSource& a, const GlyphSource& b) { return a.entry < b.entry; });
    return result;
}

SvgImport ReadSvgFontFile(const std::string& fileName, const SvgImportOptions& options) {
    return ReadSvgFont(ReadWholeFile(fileName), fileName, options);
}

} // namespace veska::fontc
