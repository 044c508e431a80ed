// One form of a letter as the natural hand handles it: its strokes in font
// units, upright, with the lead-in and the exit found within them and the
// marks kept apart, and the cuts the hand makes at a word's start and end.
#pragma once

#include "pline/Plines.h"
#include "render/FontForms.h"
#include "render/Geometry.h"

#include <cstddef>
#include <vector>

namespace veska {

using StrokePoints = std::vector<TPoint2D>;

struct LetterShape {
    // The letter's strokes, pen lifts between them; the lead-in is the part
    // of Strokes.front() before LeadEnd, the exit the part of Strokes.back()
    // after ExitFrom.
    std::vector<StrokePoints> Strokes;
    std::size_t LeadEnd = 0;
    std::size_t ExitFrom = 0;
    // Strokes added after the word.
    std::vector<StrokePoints> Marks;
    // The form begins or ends with a pen lift: never joined on that side.
    bool LiftBefore = false;
    bool LiftAfter = false;
    // Its left edge (its smallest x, or 0) and its right one (the largest x
    // of its ink, marks included): where it goes and where the next begins.
    double Left = 0;
    double Right = 0;

    bool HasLeadIn() const { return !Strokes.empty() && LeadEnd > 0; }
    bool HasExit() const { return !Strokes.empty() && ExitFrom + 1 < Strokes.back().size(); }
    // The first stroke is a lone point the join arrives at before the pen
    // lifts (a capital's entry), or the last a lone point the pen comes back
    // to for the join (an exit after a lift).
    bool EntryPoint() const { return Strokes.size() > 1 && Strokes.front().size() == 1; }
    bool ExitPoint() const { return Strokes.size() > 1 && Strokes.back().size() == 1; }
};

// The shape of `form` in `font`. A form whose letter's ends lie elsewhere
// than in its first and last strokes has no lead-in or no exit. Raises the
// polyline's bounds error for indices outside the font.
LetterShape ShapeOfForm(const TPline& font, const GlyphForm& form);

// The one-point dot written for a code without a glyph, half a unit in.
LetterShape MissingGlyphShape();

// The point `length` font units back along `stroke` from its point `to`
// (towards its start), and the index of the first point after it; the
// stroke's first point when it is shorter.
struct StrokeCut {
    std::size_t Next;
    TPoint2D Point;
};
StrokeCut CutBack(const StrokePoints& stroke, std::size_t to, double length);

// The point `length` font units on along `stroke` from its point `from`,
// and the index of the last point before it; the last point when shorter.
StrokeCut CutOn(const StrokePoints& stroke, std::size_t from, double length);

} // namespace veska
