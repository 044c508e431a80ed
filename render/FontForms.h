// The further forms of the font's letters: alternates, word-initial and
// word-final forms, and for every form where the letter proper begins and
// ends and which of its strokes the hand adds after the word.
//
// They live in a table after the stroke data that no directory entry points
// into, so a reader that knows only the 256-entry directory reads every glyph
// and picture as before and never looks at them. Every vertex of the table is
// a pen lift (y at or below -1): whoever walks the stroke data finds no ink
// there. The table's last vertex says where it starts:
//
//   T + 0           (kFormTableMagic, -2)
//   T + 1           (version, -2)            1
//   T + 2           (form count N, -2)
//   T + 3           (fields per record F, -2) at least kFormFields; a reader
//                                             skips fields it does not know
//   T + 4 + k*F ... record k: F vertices (value, -2), in the order of
//                   GlyphForm's fields: code, place, first, last, body from,
//                   body to, marks from, marks to
//   last vertex     (T, kFormTrailerY)
//
// Indices are vertex indices of the font, whole numbers, all within the
// stroke data (at or above 256, below T). data/font/README.md describes the
// sources fontc builds it from.
#pragma once

#include "pline/Plines.h"
#include "render/Geometry.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace veska {

// Where in a word a form is written. Main is the directory's form; it and the
// alternates serve any place that has no form of its own.
enum class FormPlace : std::uint8_t { Main = 0, Alternate = 1, Initial = 2, Final = 3 };

struct GlyphForm {
    std::int32_t Code = 0;
    FormPlace Place = FormPlace::Main;
    // The form's vertices, lifts included, as a directory entry gives a glyph.
    std::int32_t First = 0;
    std::int32_t Last = -1;
    // The letter proper, both ends included: before BodyFrom, in its first
    // stroke, is the lead-in the letter before joins to; after BodyTo, in the
    // last stroke before the marks, is the exit into the next letter.
    std::int32_t BodyFrom = 0;
    std::int32_t BodyTo = -1;
    // The strokes added after the word (a dot, a breve, a bar), lifts
    // included; MarksFrom > MarksTo when there are none. What follows the
    // marks up to Last (the point the pen returns to after them) is for a
    // writer that writes the marks in place.
    std::int32_t MarksFrom = 0;
    std::int32_t MarksTo = -1;
};

inline constexpr double kFormTableMagic = 1448299334; // "VSKF"
inline constexpr double kFormTableVersion = 1;
inline constexpr double kFormTableY = -2;
inline constexpr double kFormTrailerY = -3;
inline constexpr std::int32_t kFormFields = 8;

// The forms of a font, by code, each code's main form first.
class FontForms {
public:
    // Reads the table of `font`. A font without one, or with one that does
    // not hold together (cut short, indices outside the stroke data, a main
    // form other than its directory entry), has no table; `why`, when given,
    // then says what was wrong ("" for a font without a table). Every code
    // whose directory entry holds a glyph (x + y > 0) and that the table does
    // not list has its directory form as its only form, written whole: no
    // lead-in, no exit, no marks. A null font has no forms.
    static FontForms Read(const TPline* font, std::string* why = nullptr);

    bool HasTable() const { return hasTable_; }
    // Every form of `code`, the main form first; empty when the code has no
    // glyph (or lies outside the directory).
    std::span<const GlyphForm> Of(std::int32_t code) const;

private:
    bool hasTable_ = false;
    std::vector<GlyphForm> forms_;
    // Per code: the first of its forms in forms_ and how many there are.
    std::array<std::int32_t, 256> from_{};
    std::array<std::int32_t, 256> count_{};
};

// The table's vertices for `forms`, to be appended to a font whose vertices
// so far number `tableStart`: what fontc writes.
std::vector<TPoint2D> EncodeFormTable(const std::vector<GlyphForm>& forms, std::int32_t tableStart);

} // namespace veska
