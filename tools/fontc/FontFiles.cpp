#include "tools/fontc/FontFiles.h"

#include "base/CodePage.h"
#include "base/Errors.h"
#include "base/RegularFile.h"
#include "base/SafeFile.h"
#include "pline/Plines.h"
#include "pline/Streams.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace veska::fontc {
namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& path) {
    FileBytes file = ReadRegularFile(path, kMostDataFileBytes);
    if (file.readError) throw Exception("cannot read " + path.string() + ": input/output error");
    return std::move(file.bytes);
}

void CheckFileName(const GlyphSource& g, const fs::path& path) {
    const std::string stem = path.stem().string();
    std::size_t digits = 0;
    while (digits < stem.size() && std::isdigit(static_cast<unsigned char>(stem[digits])))
        ++digits;
    if (digits == 0 || std::stoi(stem.substr(0, digits)) != g.entry)
        throw Exception(g.file + ":1: the file name must begin with the entry number " +
                        std::to_string(g.entry));
}

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The filer record, made by the polyline library itself so that the saver
// reads exactly what it would write.
std::string FilerBytes(const CompiledFont& font) {
    TPline pline(2);
    pline.SetCapacity(static_cast<std::int32_t>(font.vertices.size()));
    for (const Point& p : font.vertices)
        pline.AddValues({p.x, p.y});
    TMemoryStream stream;
    pline.SaveToStream(stream);
    const auto& bytes = stream.Bytes();
    return std::string(bytes.begin(), bytes.end());
}

std::string TextBytes(const CompiledFont& font) {
    std::string text;
    char buf[64];
    for (const Point& p : font.vertices) {
        std::snprintf(buf, sizeof buf, "%.17g %.17g\r\n", p.x, p.y);
        text += buf;
    }
    return text;
}

} // namespace

std::vector<GlyphSource> ReadSourceFolder(const std::string& folder) {
    if (!fs::is_directory(folder)) throw Exception("no such folder: " + folder);
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".glyph")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<GlyphSource> sources;
    for (const fs::path& path : files) {
        GlyphSource g = ParseGlyphSource(ReadBytes(path), path.string());
        CheckFileName(g, path);
        sources.push_back(std::move(g));
    }
    if (sources.empty()) throw Exception("no .glyph files in " + folder);
    return sources;
}

void WriteFont(const CompiledFont& font, const std::string& fileName) {
    const fs::path target(fileName);
    const bool text = Lower(target.extension().string()) == ".t2d";
    WriteFileSafely(target, text ? TextBytes(font) : FilerBytes(font));
}

std::string ReadWholeFile(const std::string& fileName) {
    if (!fs::is_regular_file(fileName)) throw Exception("no such file: " + fileName);
    return ReadBytes(fs::path(fileName));
}

void WriteGlyphFolder(const std::vector<GlyphSource>& glyphs, const std::string& folder,
                      const std::string& origin) {
    auto pathOf = [&](const GlyphSource& g) {
        char name[16];
        std::snprintf(name, sizeof name, "%03d.glyph", g.entry);
        return fs::path(folder) / name;
    };
    for (const GlyphSource& g : glyphs)
        if (fs::exists(pathOf(g)))
            throw Exception(pathOf(g).string() +
                            " exists; converted glyphs go into a folder without them");
    fs::create_directories(folder);
    for (const GlyphSource& g : glyphs) {
        const auto code = static_cast<unsigned char>(g.entry);
        char unicode[16];
        std::snprintf(unicode, sizeof unicode, "U+%04X",
                      static_cast<unsigned>(Cp1251ToUnicode(code)));
        const std::string character = Cp1251ToUtf8(std::string(1, static_cast<char>(code)));
        WriteFileSafely(pathOf(g),
                        FormatGlyphSource(g, character + "  " + unicode + ", from " + origin));
    }
}

std::vector<GlyphSource> ReplaceGlyphs(std::vector<GlyphSource> sources,
                                       const std::vector<GlyphSource>& overrides) {
    std::erase_if(sources, [&](const GlyphSource& g) {
        return !g.picture && std::any_of(overrides.begin(), overrides.end(),
                                         [&](const GlyphSource& o) { return o.entry == g.entry; });
    });
    sources.insert(sources.end(), overrides.begin(), overrides.end());
    return sources;
}

} // namespace veska::fontc
