// Which of a letter's forms the natural hand writes: the forms made for its
// place in the word where the font has them, else the main form and its
// alternates; among two or more, one picked by the random source, never the
// one that letter had the last time it stood in the same place.
#pragma once

#include "base/Random.h"
#include "render/FontForms.h"

#include <array>
#include <cstdint>

namespace veska {

// Where a letter stands in its word (a run of joined letters); a sign's
// place in the run of characters between spaces.
enum class WordPlace : std::uint8_t { Initial, Medial, Final, Alone };

class FormChooser {
public:
    // The form to write, or null when the code has no glyph. Draws one
    // random number when there are two or more forms to choose from.
    const GlyphForm* Choose(const FontForms& forms, std::int32_t code, WordPlace place,
                            RandomSource& random);

private:
    // Per code and place: the First of the form written last, -1 for none.
    std::array<std::array<std::int32_t, 4>, 256> last_ = [] {
        std::array<std::array<std::int32_t, 4>, 256> a{};
        for (auto& row : a)
            row.fill(-1);
        return a;
    }();
};

} // namespace veska
