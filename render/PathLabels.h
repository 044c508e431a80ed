// What a pen path writes, stroke by stroke: the layout knows which word, which
// punctuation mark or which picture every vertex belongs to, and the pen's
// pace and the page's recording need to know it too. The path itself stays
// as the drawer has always read it; the labels travel beside it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace veska {

enum class UnitKind : std::uint8_t {
    Word,    // letters and digits, with the hyphens and apostrophes between them
    Mark,    // a punctuation mark, or a run of the same mark ("...")
    Picture, // the picture under the poem
};

// How the pen comes to a unit: where the one before it ended, what lay
// between them.
enum class UnitGap : std::uint8_t {
    None,  // the first of its path, or right after the one before (a mark after its word)
    Space, // a space of the same line between them
    Line,  // it begins a new line
};

struct PathUnit {
    UnitKind Kind = UnitKind::Word;
    // The 8-bit text it writes (code page 1251), empty for a picture.
    std::string Text;
    UnitGap Gap = UnitGap::None;
    bool operator==(const PathUnit&) const = default;
};

struct PathLabels {
    std::vector<PathUnit> Units;
    // The unit of every vertex of the path, an index into Units; a path with
    // a single unit may leave it empty.
    std::vector<std::int32_t> VertexUnit;

    // The unit vertex `i` belongs to; null when none is known.
    const PathUnit* UnitAt(std::int32_t i) const;
};

// The units of one line of text: for every byte of the line, the index into
// `units` (numbered on from units' present size) of the unit it belongs to,
// or -1 for a space. Words are runs of letters and digits, with a hyphen or
// apostrophe that stands between two of them; every other byte that is not a
// space is a mark, a run of one mark being one unit. The first unit of a line
// after the first (`firstLine` false) comes by a new line.
std::vector<std::int32_t> SplitIntoUnits(const std::string& line, bool firstLine,
                                         std::vector<PathUnit>& units);

// The labels of a path that draws one picture.
PathLabels PictureLabels();

} // namespace veska
