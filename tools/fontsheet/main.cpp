// fontsheet: PNG sheets for reviewing the handwriting font by eye.
//   fontsheet glyphs OUT.png [--font F] [--size PX] [--width W] [--only LETTERS]
//   fontsheet pictures OUT.png [--font F]
//   fontsheet page OUT.png --text POEM.txt [--font F] [--size PX] [--width W]
//            [--italic] [--bold] [--pen PX] [--ink even|shaded] [--shade PX] [--no-tilt]
//            [--picture N --page WxH] [--seed N] [--hand natural|classic] [--pixel-exact]
// The font defaults to veska.fon beside the program. A page's text is UTF-8,
// written in Windows-1251 as the saver's poems are. Pages are written with the
// screen's smooth ink where the build has it (--pixel-exact: the old
// one-pixel line rules, as on a build without it, and the classic hand, as
// the saver's --pixel-exact).
#include "tools/fontsheet/PoemPage.h"
#include "tools/fontsheet/Sheets.h"

#include "base/CodePage.h"
#include "base/Errors.h"
#include "ink/PngFile.h"
#ifdef VESKA_FONTSHEET_SMOOTH_INK
#include "platform/qt/PainterInkPages.h"
#endif

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace veska;

[[noreturn]] void Usage() {
    std::cerr << "usage: fontsheet glyphs|pictures|page OUT.png [options]\n"
                 "  --font F     font file (veska.fon beside the program)\n"
                 "  --size PX    pixels per font unit\n"
                 "  --width W    width factor (0.7)\n"
                 "  --text FILE  page: the poem, UTF-8\n"
                 "  --only TEXT  glyphs: only these characters (UTF-8), in this order\n"
                 "  --pen PX     page: a pen this many pixels wide (shaded: its hairline)\n"
                 "  --ink even|shaded page: the poem's pen (the saver's default: shaded)\n"
                 "  --shade PX   page: the shaded pen's full width (the saver's for the size)\n"
                 "  --hand natural|classic page: the writer (natural unless --pixel-exact)\n"
                 "  --pixel-exact page: one-pixel line rules instead of the smooth ink\n"
                 "  --italic --bold --no-tilt --seed N --picture N --page WxH\n";
    std::exit(2);
}

std::vector<std::string> ReadPoem(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw Exception("cannot read " + fileName);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string bytes = Utf8ToCp1251(line);
        lines.push_back(bytes.empty() ? " " : bytes);
    }
    return lines;
}

int Run(int argc, char** argv) {
    if (argc < 3) Usage();
    const std::string mode = argv[1], out = argv[2];
    std::string fontFile = (std::filesystem::path(argv[0]).parent_path() / "veska.fon").string();
    std::string textFile;
    fontsheet::PageOptions page;
    fontsheet::GlyphSheetOptions sheet;
    // A build without Qt has the one-pixel line rules only.
    [[maybe_unused]] bool pixelExact = false;
    bool handGiven = false;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) Usage();
            return argv[++i];
        };
        if (a == "--font")
            fontFile = value();
        else if (a == "--text")
            textFile = value();
        else if (a == "--size")
            page.fontSize = sheet.pixelsPerUnit = std::stoi(value());
        else if (a == "--width")
            page.widthFactor = sheet.widthFactor = std::stod(value());
        else if (a == "--italic")
            page.italic = true;
        else if (a == "--bold")
            page.bold = true;
        else if (a == "--pen")
            page.penWidth = std::stoi(value());
        else if (a == "--ink") {
            const std::optional<PenKind> ink = ParsePenName(value());
            if (!ink) Usage();
            page.pen = *ink;
        } else if (a == "--hand") {
            const std::optional<HandKind> hand = ParseHandName(value());
            if (!hand) Usage();
            page.hand = *hand;
            handGiven = true;
        } else if (a == "--shade")
            page.shade = std::stod(value());
        else if (a == "--pixel-exact")
            pixelExact = true;
        else if (a == "--only") {
            sheet.codes.clear();
            for (char c : Utf8ToCp1251(value()))
                if (c != ' ') sheet.codes.push_back(static_cast<unsigned char>(c));
        } else if (a == "--no-tilt")
            page.tilt = false;
        else if (a == "--seed")
            page.seed = std::stoull(value());
        else if (a == "--picture")
            page.picture = std::stoi(value());
        else if (a == "--page") {
            std::string wh = value();
            std::size_t x = wh.find('x');
            if (x == std::string::npos) Usage();
            page.pageWidth = std::stoi(wh.substr(0, x));
            page.pageHeight = std::stoi(wh.substr(x + 1));
        } else
            Usage();
    }
    if (pixelExact && !handGiven) page.hand = HandKind::Classic;
    TPline font(2);
    font.LoadFromFile(fontFile);
    std::unique_ptr<MemoryCanvas> canvas;
    if (mode == "glyphs")
        canvas = fontsheet::DrawGlyphSheet(font, sheet);
    else if (mode == "pictures")
        canvas = fontsheet::DrawPictureSheet(font, 320, 260, 4);
    else if (mode == "page" && !textFile.empty()) {
        OffscreenPageMaker ink;
#ifdef VESKA_FONTSHEET_SMOOTH_INK
        if (!pixelExact) ink = PainterInkPages();
#endif
        canvas = fontsheet::RenderPoemPage(font, ReadPoem(textFile), page, ink);
    } else
        Usage();
    SavePng(*canvas, out);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "fontsheet: " << e.what() << "\n";
        return 1;
    }
}
