// A recorded page (PageRecording.h) as W3C InkML 1.0, the form online
// handwriting data sets use: one trace per stroke in drawing order, with the
// channels X and Y (page pixels, y growing downwards), T (milliseconds from
// the page's start, as the screen shows it) and W (the line's width in
// pixels there), every value written out; the poem's strokes in one trace
// group per word, annotated with the word, a punctuation mark's in a group of
// its own annotated with the mark, the picture's in one annotated "picture".
#pragma once

#include <string>

#include "host/PageRecording.h"

namespace veska {

inline constexpr const char* kInkmlNamespace = "http://www.w3.org/2003/InkML";

std::string InkmlText(const PageRecord& page);

// `text` with the five characters XML gives a meaning to escaped.
std::string XmlEscaped(const std::string& text);

// `value` with `decimals` digits after the point, whatever the locale.
std::string Decimal(double value, int decimals);

} // namespace veska
