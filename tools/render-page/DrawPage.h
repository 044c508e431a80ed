// One page drawn the way the saver's page cycle draws it: the ground, the pen
// width, the picture that goes with the poem, then the poem, with no pauses.
#pragma once

#include "base/Random.h"
#include "platform/Platform.h"
#include "pline/Plines.h"
#include "settings/Poems.h"
#include "settings/SaverSettings.h"

#include <cstdint>
#include <optional>

namespace veska {

struct PageChoice {
    // The poem's index; unset: the saver's next poem after loading the
    // settings (random among all but the last, or in order from PoemNumber).
    std::optional<std::int32_t> Poem;
    // The picture's number, 0 for none; unset: with DrawGround on and
    // pictures in the font, (poem mod picture count) + 1.
    std::optional<std::int32_t> Picture;
};

// Draws the page on `canvas` (width x height). `poems` must not be empty;
// a poem index outside it raises EConvertError. `font` may be null.
void DrawPage(const PoemList& poems, const TPline* font, const TSaverSettings& settings,
              const PageChoice& choice, std::int32_t width, std::int32_t height,
              RandomSource& random, Canvas& canvas);

} // namespace veska
