// fontc: compiles the handwriting font's sources (a folder of .glyph files)
// into the font polyline file the saver loads, and reads single-line SVG
// fonts (plotter fonts) into such a font or into .glyph sources.
#include "tools/fontc/CompileFont.h"
#include "tools/fontc/FontFiles.h"
#ifdef VESKA_FONTC_SVG
#include "tools/fontc/SvgFont.h"
#endif

#include "base/Errors.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: fontc SOURCE_DIR OUTPUT(.fon|.t2d)\n"
    "       fontc [SOURCE_DIR] --svg FONT.svg [--deslant K] [--smooth] OUTPUT(.fon|.t2d)\n"
    "       fontc --svg FONT.svg [--deslant K] [--smooth] --glyphs OUT_DIR\n"
    "  SOURCE_DIR     a folder of .glyph files (and pictures)\n"
    "  OUTPUT         the font the saver loads (.fon), or its vertices as text (.t2d)\n"
    "  --svg FONT     a single-line SVG font; its glyphs replace those of SOURCE_DIR\n"
    "  --glyphs DIR   writes the SVG font's glyphs into DIR as .glyph sources to edit\n"
    "  --deslant K    takes K of the SVG font's slant away (x -= K * y)\n"
    "  --smooth       smooth curves through the SVG font's points, corners kept\n";

struct Arguments {
    std::vector<std::string> positional;
    std::optional<std::string> svg, glyphs;
    double deslant = 0;
    bool smooth = false;
};

// The arguments, or nothing when they do not make one of the usages.
std::optional<Arguments> Parse(int argc, char** argv) {
    Arguments a;
    bool svgOption = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--svg" && hasValue && !a.svg) {
            a.svg = argv[++i];
        } else if (arg == "--glyphs" && hasValue && !a.glyphs) {
            a.glyphs = argv[++i];
        } else if (arg == "--deslant" && hasValue) {
            const std::string value = argv[++i];
            double k = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), k);
            if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(k))
                return std::nullopt;
            a.deslant = k;
            svgOption = true;
        } else if (arg == "--smooth") {
            a.smooth = true;
            svgOption = true;
        } else if (arg.starts_with("--")) {
            return std::nullopt;
        } else {
            a.positional.push_back(arg);
        }
    }
    const std::size_t n = a.positional.size();
    if (!a.svg) return !svgOption && !a.glyphs && n == 2 ? std::optional(a) : std::nullopt;
    if (a.glyphs) return n == 0 ? std::optional(a) : std::nullopt;
    return n == 1 || n == 2 ? std::optional(a) : std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Arguments> args = Parse(argc, argv);
    if (!args) {
        std::cerr << kUsage;
        return 2;
    }
    try {
        using namespace veska::fontc;
        std::vector<GlyphSource> sources;
        if (args->svg) {
#ifndef VESKA_FONTC_SVG
            throw veska::Exception("this fontc was built without pugixml and reads no SVG fonts");
#else
            SvgImport svg = ReadSvgFontFile(*args->svg, {args->deslant, args->smooth});
            for (const std::string& line : svg.skipped)
                std::cerr << "fontc: skipped " << line << "\n";
            if (svg.glyphs.empty()) throw veska::Exception(*args->svg + ": no glyph to use");
            if (args->glyphs) {
                WriteGlyphFolder(svg.glyphs, *args->glyphs,
                                 std::filesystem::path(*args->svg).filename().string());
                std::cout << "fontc: " << *args->glyphs << ": " << svg.glyphs.size() << " glyphs\n";
                return 0;
            }
            sources = std::move(svg.glyphs);
#endif
        }
        if (args->positional.size() == 2)
            sources = ReplaceGlyphs(ReadSourceFolder(args->positional[0]), sources);
        const std::string& output = args->positional.back();
        auto font = CompileFont(sources);
        WriteFont(font, output);
        std::cout << "fontc: " << output << ": " << font.vertices.size() << " vertices, "
                  << font.pictureCount << " pictures\n";
    } catch (const std::exception& e) {
        std::cerr << "fontc: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
