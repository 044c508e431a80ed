#include "tools/fontc/GlyphSource.h"

#include "base/Errors.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace veska::fontc {
namespace {

[[noreturn]] void Fail(const std::string& file, int line, const std::string& what) {
    throw Exception(file + ":" + std::to_string(line) + ": " + what);
}

std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t')
            ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

bool ParseNumber(std::string_view word, double& value) {
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

bool ParseWhole(std::string_view word, int& value) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && ptr == end;
}

ControlPoint ParsePoint(std::string_view word, const std::string& file, int line) {
    ControlPoint p;
    if (!word.empty() && word.back() == '!') {
        p.corner = true;
        word.remove_suffix(1);
    }
    std::size_t comma = word.find(',');
    if (comma == std::string_view::npos || !ParseNumber(word.substr(0, comma), p.x) ||
        !ParseNumber(word.substr(comma + 1), p.y))
        Fail(file, line, "expected a point x,y but found \"" + std::string(word) + "\"");
    return p;
}

struct Statement {
    int line = 0;
    std::vector<std::string_view> words;
};

// Statements: a line that starts with a word begins one, an indented line
// continues the one before, "#" starts a comment.
std::vector<Statement> SplitStatements(std::string_view text, const std::string& file) {
    std::vector<Statement> statements;
    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::size_t hash = line.find('#');
        if (hash != std::string_view::npos) line = line.substr(0, hash);
        auto words = SplitWords(line);
        if (words.empty()) continue;
        bool continuation = line.front() == ' ' || line.front() == '\t';
        if (continuation) {
            if (statements.empty()) Fail(file, lineNumber, "indented line continues nothing");
            auto& prev = statements.back().words;
            prev.insert(prev.end(), words.begin(), words.end());
        } else {
            statements.push_back({lineNumber, std::move(words)});
        }
    }
    return statements;
}

} // namespace

GlyphSource ParseGlyphSource(std::string_view text, const std::string& fileName) {
    GlyphSource glyph;
    glyph.file = fileName;
    bool sawStroke = false;
    for (const Statement& st : SplitStatements(text, fileName)) {
        const std::string keyword(st.words.front());
        const std::size_t args = st.words.size() - 1;
        auto needArgs = [&](std::size_t n) {
            if (args != n)
                Fail(fileName, st.line,
                     "\"" + keyword + "\" takes " + std::to_string(n) + " value(s), found " +
                         std::to_string(args));
        };
        auto headerOnly = [&] {
            if (sawStroke)
                Fail(fileName, st.line, "\"" + keyword + "\" must come before the strokes");
        };
        if (keyword == "code" || keyword == "picture") {
            headerOnly();
            needArgs(1);
            if (glyph.entry >= 0)
                Fail(fileName, st.line, "the code or picture number is already given");
            int value = 0;
            bool picture = keyword == "picture";
            int low = picture ? 1 : 0, high = picture ? 32 : 255;
            if (!ParseWhole(st.words[1], value) || value < low || value > high)
                Fail(fileName, st.line,
                     "\"" + keyword + "\" needs a whole number from " + std::to_string(low) +
                         " to " + std::to_string(high));
            glyph.entry = value;
            glyph.picture = picture;
        } else if (keyword == "units") {
            headerOnly();
            needArgs(1);
            if (!ParseNumber(st.words[1], glyph.units) || glyph.units <= 0)
                Fail(fileName, st.line, "\"units\" needs a positive number");
        } else if (keyword == "separate") {
            headerOnly();
            needArgs(0);
            glyph.separate = true;
        } else if (keyword == "curve" || keyword == "line" || keyword == "dot" ||
                   keyword == "exit" || keyword == "entry") {
            if (glyph.entry < 0)
                Fail(fileName, st.line, "strokes must follow \"code N\" or \"picture N\"");
            if (!glyph.strokes.empty() && glyph.strokes.back().kind == StrokeKind::Exit)
                Fail(fileName, st.line, "\"exit\" must be the last stroke");
            if (keyword == "entry" && sawStroke)
                Fail(fileName, st.line, "\"entry\" must be the first stroke");
            sawStroke = true;
            StrokeSource stroke;
            stroke.line = st.line;
            stroke.kind = keyword == "curve"  ? StrokeKind::Curve
                          : keyword == "line" ? StrokeKind::Line
                          : keyword == "dot"  ? StrokeKind::Dot
                          : keyword == "exit" ? StrokeKind::Exit
                                              : StrokeKind::Entry;
            bool single = stroke.kind != StrokeKind::Curve && stroke.kind != StrokeKind::Line;
            if (single)
                needArgs(1);
            else if (args < 2)
                Fail(fileName, st.line, "\"" + keyword + "\" needs at least two points");
            for (std::size_t i = 1; i < st.words.size(); ++i)
                stroke.points.push_back(ParsePoint(st.words[i], fileName, st.line));
            glyph.strokes.push_back(std::move(stroke));
        } else {
            Fail(fileName, st.line, "unknown statement \"" + keyword + "\"");
        }
    }
    if (glyph.entry < 0) Fail(fileName, 1, "no \"code N\" or \"picture N\" line");
    if (glyph.strokes.empty()) Fail(fileName, 1, "no strokes");
    bool inked = false;
    for (const StrokeSource& s : glyph.strokes)
        inked = inked || (s.kind != StrokeKind::Entry && s.kind != StrokeKind::Exit);
    if (!inked) Fail(fileName, glyph.strokes.front().line, "no ink besides \"entry\" and \"exit\"");
    return glyph;
}

namespace {

std::string FormatNumber(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

const char* Keyword(StrokeKind kind) {
    switch (kind) {
    case StrokeKind::Curve:
        return "curve";
    case StrokeKind::Line:
        return "line";
    case StrokeKind::Dot:
        return "dot";
    case StrokeKind::Exit:
        return "exit";
    case StrokeKind::Entry:
        return "entry";
    }
    return "line";
}

} // namespace

std::string FormatGlyphSource(const GlyphSource& glyph, std::string_view comment) {
    constexpr std::size_t kWidth = 96;
    std::string out = "# " + std::string(comment) + "\n";
    out += (glyph.picture ? "picture " : "code ") + std::to_string(glyph.entry) + "\n";
    if (glyph.units != kDefaultUnits) out += "units " + FormatNumber(glyph.units) + "\n";
    if (glyph.separate) out += "separate\n";
    for (const StrokeSource& s : glyph.strokes) {
        std::string line = Keyword(s.kind);
        line.resize(5, ' ');
        for (const ControlPoint& p : s.points) {
            std::string word = FormatNumber(p.x) + "," + FormatNumber(p.y) + (p.corner ? "!" : "");
            if (line.size() + 1 + word.size() > kWidth) {
                out += line + "\n";
                line = "     ";
            }
            line += " " + word;
        }
        out += line + "\n";
    }
    return out;
}

} // namespace veska::fontc
