// The command line of render-page:
//   render-page FONT.fon POEMS.pms OUT.png --size WxH --seed N [--poem I] [--picture K]
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace veska {

struct PageRequest {
    std::string FontFile;
    std::string PoemFile;
    std::string OutFile;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::uint64_t Seed = 0;
    // The poem's index in the collection; unset: chosen as the saver chooses.
    std::optional<std::int32_t> Poem;
    // The picture's number, 0 for none; unset: the saver's choice.
    std::optional<std::int32_t> Picture;
};

// The largest page side: a page of 16384 x 16384 takes 1 GiB in memory.
inline constexpr std::int32_t kMaxPageSide = 16384;

// Parses the arguments after the program name. Raises EConvertError with a
// message for the user on anything it cannot take.
PageRequest ParsePageRequest(const std::vector<std::string>& args);

inline constexpr const char* kRenderPageUsage =
    "usage: render-page FONT.fon POEMS.pms OUT.png --size WxH --seed N [--poem I] "
    "[--picture K]\n"
    "  Draws one page as the saver would, with its default settings, and writes it as PNG.\n"
    "  --poem I     the poem at index I (from 0) instead of one chosen at random\n"
    "  --picture K  picture K (from 1) under the poem, or 0 for none, instead of the\n"
    "               picture that goes with the poem\n";

} // namespace veska
