// The pixels of the page kept aside under the stroke being drawn, for the
// ink to restore (InkCanvas.h says why). Only what the stroke passes is kept,
// tile by tile, not a second page: at Qt's scale 2 a copy of the page is 20
// MiB, while a stroke of a letter covers a few tiles of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ports/InkSurface.h"

namespace veska {

class KeptTiles {
public:
    // The side of a tile in pixels; tiles lie on a grid from the page's top
    // left corner.
    static constexpr std::int32_t kTile = 32;

    // Keeps the pixels of `area` of a page of 32-bit pixels whose rows lie
    // `stride` pixels apart. `area` is made of whole tiles (cut at the page's
    // right and bottom edges); a tile kept before stays as it was kept.
    void Keep(const std::uint32_t* page, std::ptrdiff_t stride, const InkRect& area);
    // Copies the kept pixels of `area` back onto the page; pixels never kept
    // are left alone.
    void Restore(std::uint32_t* page, std::ptrdiff_t stride, const InkRect& area) const;
    // Drops everything kept. The memory stays for the next stroke, unless
    // this one kept far more than strokes usually do.
    void Forget();

private:
    // The tile's slot in store_, by the tile's column and row.
    std::unordered_map<std::uint64_t, std::size_t> slots_;
    std::vector<std::uint32_t> store_;
    std::size_t used_ = 0;
};

} // namespace veska
