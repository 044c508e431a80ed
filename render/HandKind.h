// Which writer lays a poem out: the natural hand (joins by pair, a letter's
// forms by its place in the word, one slant for the page) or the classic one,
// which writes every glyph of the font's directory as it stands, slanting
// each on its own.
#pragma once

#include <cstdint>

namespace veska {

enum class HandKind : std::uint8_t { Natural, Classic };

inline constexpr HandKind kDefaultHand = HandKind::Natural;

// How fast the pen of each hand moves along a stroke (render/PenPace.h): the
// natural hand as a hand does, slower in curves and at a stroke's ends; the
// classic one at the even pace of its steps.
enum class PenPace : std::uint8_t { Classic, Natural };

inline constexpr PenPace PaceOf(HandKind hand) {
    return hand == HandKind::Natural ? PenPace::Natural : PenPace::Classic;
}

} // namespace veska
