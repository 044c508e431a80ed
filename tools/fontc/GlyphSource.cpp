#include "tools/fontc/GlyphSource.h"

#include "base/Errors.h"

#include <algorithm>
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

// x,y with any of the marks ! (a corner), [ (the letter begins) and ]
// (the letter ends) after it.
ControlPoint ParsePoint(std::string_view word, const std::string& file, int line) {
    ControlPoint p;
    while (!word.empty() && (word.back() == '!' || word.back() == '[' || word.back() == ']')) {
        bool& flag = word.back() == '!' ? p.corner : word.back() == '[' ? p.bodyFrom : p.bodyTo;
        if (flag) Fail(file, line, "a point carries the same mark twice");
        flag = true;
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

namespace {

bool Inked(const StrokeSource& s) {
    return s.kind != StrokeKind::Entry && s.kind != StrokeKind::Exit;
}

// The rules every form keeps once its strokes are all read: ink besides its
// entry and exit, and at most one of each of "[" and "]": "[" in the first
// stroke of ink, "]" in the last one before the marks, "[" not after "]".
void CheckForm(const std::vector<StrokeSource>& strokes, const std::string& file, int line) {
    if (strokes.empty()) Fail(file, line, "no strokes");
    std::size_t firstInk = strokes.size(), lastBody = strokes.size();
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        if (!Inked(strokes[i])) continue;
        if (firstInk == strokes.size()) firstInk = i;
        if (!strokes[i].mark) lastBody = i;
    }
    if (firstInk == strokes.size())
        Fail(file, strokes.front().line, "no ink besides \"entry\" and \"exit\"");
    if (lastBody == strokes.size())
        Fail(file, strokes.front().line, "no stroke of the letter besides its marks");
    int froms = 0, tos = 0;
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        const StrokeSource& s = strokes[i];
        for (std::size_t k = 0; k < s.points.size(); ++k) {
            const ControlPoint& p = s.points[k];
            if (p.bodyFrom && (++froms > 1 || i != firstInk))
                Fail(file, s.line,
                     "\"[\" marks where the letter begins: once, in its first stroke");
            if (p.bodyTo && (++tos > 1 || i != lastBody))
                Fail(file, s.line,
                     "\"]\" marks where the letter ends: once, in its last stroke before the "
                     "marks");
            if (p.bodyFrom && i == lastBody)
                for (std::size_t j = 0; j < k; ++j)
                    if (s.points[j].bodyTo) Fail(file, s.line, "\"[\" must not come after \"]\"");
        }
    }
}

} // namespace

GlyphSource ParseGlyphSource(std::string_view text, const std::string& fileName) {
    GlyphSource glyph;
    glyph.file = fileName;
    bool sawStroke = false;
    // The strokes of the form being read: the main form's, then each further
    // form's.
    std::vector<StrokeSource>* strokes = &glyph.strokes;
    int formLine = 1;
    for (const Statement& st : SplitStatements(text, fileName)) {
        std::size_t at = 0;
        const bool mark = st.words.front() == "mark";
        if (mark) {
            if (st.words.size() < 2) Fail(fileName, st.line, "\"mark\" needs a stroke after it");
            at = 1;
        }
        const std::string keyword(st.words[at]);
        const std::size_t args = st.words.size() - 1 - at;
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
        const bool strokeKeyword = keyword == "curve" || keyword == "line" || keyword == "dot" ||
                                   keyword == "exit" || keyword == "entry";
        if (mark && (!strokeKeyword || keyword == "exit" || keyword == "entry"))
            Fail(fileName, st.line, "\"mark\" takes a curve, a line or a dot");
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
            if (args > 1 || (args == 1 && st.words[1] != "after"))
                Fail(fileName, st.line, "\"separate\" takes nothing or \"after\"");
            if (args == 1)
                glyph.separateAfter = true;
            else
                glyph.separate = true;
        } else if (keyword == "form") {
            needArgs(1);
            if (!sawStroke) Fail(fileName, st.line, "\"form\" must follow the main form's strokes");
            if (glyph.picture) Fail(fileName, st.line, "a picture has one form");
            const std::string_view place = st.words[1];
            FormSource form;
            form.line = st.line;
            if (place == "alt")
                form.place = FormPlace::Alternate;
            else if (place == "initial")
                form.place = FormPlace::Initial;
            else if (place == "final")
                form.place = FormPlace::Final;
            else if (place == "after-high")
                form.place = FormPlace::AfterHigh;
            else
                Fail(fileName, st.line,
                     "\"form\" is \"alt\", \"initial\", \"final\" or \"after-high\"");
            CheckForm(*strokes, fileName, formLine);
            glyph.forms.push_back(std::move(form));
            strokes = &glyph.forms.back().strokes;
            formLine = st.line;
        } else if (strokeKeyword) {
            if (glyph.entry < 0)
                Fail(fileName, st.line, "strokes must follow \"code N\" or \"picture N\"");
            if (!strokes->empty() && strokes->back().kind == StrokeKind::Exit)
                Fail(fileName, st.line, "\"exit\" must be the last stroke");
            if (keyword == "entry" && !strokes->empty())
                Fail(fileName, st.line, "\"entry\" must be the first stroke");
            if (mark && glyph.picture) Fail(fileName, st.line, "a picture has no marks");
            if (!mark && keyword != "exit" && !strokes->empty() && strokes->back().mark)
                Fail(fileName, st.line, "the marks come after the letter's strokes");
            sawStroke = true;
            StrokeSource stroke;
            stroke.line = st.line;
            stroke.mark = mark;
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
            for (std::size_t i = at + 1; i < st.words.size(); ++i) {
                ControlPoint p = ParsePoint(st.words[i], fileName, st.line);
                if (single && (p.bodyFrom || p.bodyTo || p.corner))
                    Fail(fileName, st.line,
                         "\"" + keyword + "\" takes a plain point, without ! [ or ]");
                stroke.points.push_back(p);
            }
            strokes->push_back(std::move(stroke));
        } else {
            Fail(fileName, st.line, "unknown statement \"" + keyword + "\"");
        }
    }
    if (glyph.entry < 0) Fail(fileName, 1, "no \"code N\" or \"picture N\" line");
    CheckForm(*strokes, fileName, formLine);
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

namespace {

void FormatStrokes(const std::vector<StrokeSource>& strokes, std::string& out) {
    constexpr std::size_t kWidth = 96;
    for (const StrokeSource& s : strokes) {
        std::string line = s.mark ? std::string("mark ") + Keyword(s.kind) : Keyword(s.kind);
        line.resize(std::max<std::size_t>(line.size(), 5), ' ');
        const std::size_t indent = line.size();
        for (const ControlPoint& p : s.points) {
            std::string word = FormatNumber(p.x) + "," + FormatNumber(p.y);
            if (p.corner) word += "!";
            if (p.bodyFrom) word += "[";
            if (p.bodyTo) word += "]";
            if (line.size() + 1 + word.size() > kWidth) {
                out += line + "\n";
                line = std::string(indent, ' ');
            }
            line += " " + word;
        }
        out += line + "\n";
    }
}

const char* PlaceName(FormPlace place) {
    switch (place) {
    case FormPlace::Initial:
        return "initial";
    case FormPlace::Final:
        return "final";
    case FormPlace::AfterHigh:
        return "after-high";
    case FormPlace::Main:
    case FormPlace::Alternate:
        break;
    }
    return "alt";
}

} // namespace

std::string FormatGlyphSource(const GlyphSource& glyph, std::string_view comment) {
    std::string out = "# " + std::string(comment) + "\n";
    out += (glyph.picture ? "picture " : "code ") + std::to_string(glyph.entry) + "\n";
    if (glyph.units != kDefaultUnits) out += "units " + FormatNumber(glyph.units) + "\n";
    if (glyph.separate) out += "separate\n";
    if (glyph.separateAfter) out += "separate after\n";
    FormatStrokes(glyph.strokes, out);
    for (const FormSource& form : glyph.forms) {
        out += std::string("form ") + PlaceName(form.place) + "\n";
        FormatStrokes(form.strokes, out);
    }
    return out;
}

} // namespace veska::fontc
