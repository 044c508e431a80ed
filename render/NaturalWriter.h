// The natural hand: lays a poem's lines out from the letters' forms, by their
// place in the word and the random source, joined by pair (LetterJoin.h),
// the marks of a word (dots, breves, bars) written after it, every line of
// the page at the page's one slant.
//
// What is drawn once a page (PageStyle) and once a letter (LetterInstance)
// are kept apart, so that a page's rhythm and each letter's small variation
// around it can grow without touching the layout.
#pragma once

#include "base/Random.h"
#include "pline/Plines.h"
#include "render/FontForms.h"
#include "render/FormChoice.h"
#include "render/LetterShape.h"

#include <cstdint>
#include <string>

namespace veska {

struct WritingStyle;

// The page's style: drawn once, before the first line.
struct PageStyle {
    // x grows by y times this (font units above the line's base line): the
    // lean of every letter from the vertical, as its tangent.
    double Slant = 0;
};

// With italic on the copybook's slant, 65 degrees to the base line; upright
// otherwise. Draws nothing.
PageStyle DrawPageStyle(const WritingStyle& style, RandomSource& random);

// What varies from one letter to the next around the page's style.
struct LetterInstance {
    double Rise = 0; // font units above the line's base line
};

class NaturalWriter {
public:
    NaturalWriter(const TPline* font, const WritingStyle& style, RandomSource& random);

    // Lays out one line of 8-bit text at height lineY (font units) into
    // `line` (cleared first, dimension 2): points in font units, the
    // writer's own lifts (-1, -1 000 000) between strokes. Random draws per
    // character that is not a space: the form (where there are two or more
    // to choose from), then the letter's instance.
    void LayOutLine(const std::string& text, double lineY, TPline& line);

private:
    LetterInstance DrawInstance();

    const TPline* font_;
    const WritingStyle& style_;
    RandomSource& random_;
    FontForms forms_;
    FormChooser chooser_;
    PageStyle page_;
    double rise_ = 0; // the last letter's, for the line's gentle wander
};

} // namespace veska
