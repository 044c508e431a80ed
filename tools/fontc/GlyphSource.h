// The human-editable source of one glyph or picture of the handwriting font,
// and its parser. A source is a short text: a header naming the directory
// entry, then one statement per pen stroke. See data/font/README.md.
#pragma once

#include "render/FontForms.h"

#include <string>
#include <string_view>
#include <vector>

namespace veska::fontc {

// Grid units per font unit unless a source says otherwise: the height of a
// capital letter.
inline constexpr double kDefaultUnits = 21.0;

struct ControlPoint {
    double x = 0;
    double y = 0;
    bool corner = false;   // a smooth curve keeps a sharp corner here
    bool bodyFrom = false; // "[": the letter proper begins here, its lead-in before
    bool bodyTo = false;   // "]": the letter proper ends here, its exit after
};

enum class StrokeKind {
    Curve, // a smooth curve through the points
    Line,  // straight segments between the points
    Dot,   // a small round dot centred on the one point
    Exit,  // the pen comes back to the one point, where the next letter joins
    Entry, // the letter before joins at the one point; the pen then lifts
};

struct StrokeSource {
    StrokeKind kind = StrokeKind::Line;
    std::vector<ControlPoint> points;
    int line = 0;      // line of the statement in its file, for messages
    bool mark = false; // "mark ...": added after the word (a dot, a breve, a bar)
};

// A further form of the same code: "form alt", "form initial", "form final",
// "form after-high".
struct FormSource {
    FormPlace place = FormPlace::Alternate;
    int line = 0;
    std::vector<StrokeSource> strokes;
};

struct GlyphSource {
    std::string file;
    int entry = -1;             // directory entry: the character code or the picture number
    bool picture = false;       // declared by "picture N" rather than "code N"
    bool separate = false;      // a pen lift before the glyph and after it: never joined
    bool separateAfter = false; // a pen lift after it only: the next letter starts afresh
    double units = kDefaultUnits;
    std::vector<StrokeSource> strokes; // the main form, the one of the directory
    std::vector<FormSource> forms;     // the further forms, in the order of the file
};

// Parses one source. Throws Exception with "file:line: what is wrong" when
// the text is malformed.
GlyphSource ParseGlyphSource(std::string_view text, const std::string& fileName);

// The source as text that ParseGlyphSource reads back, its numbers to two
// decimals; `comment` (one line) heads it.
std::string FormatGlyphSource(const GlyphSource& glyph, std::string_view comment);

} // namespace veska::fontc
