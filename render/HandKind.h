// Which writer lays a poem out: the natural hand (joins by pair, a letter's
// forms by its place in the word, one slant for the page) or the classic one,
// which writes every glyph of the font's directory as it stands, slanting
// each on its own.
#pragma once

#include <cstdint>

namespace veska {

enum class HandKind : std::uint8_t { Natural, Classic };

inline constexpr HandKind kDefaultHand = HandKind::Natural;

} // namespace veska
