#include "ink/KeptTiles.h"

#include <algorithm>
#include <cstring>

namespace veska {

namespace {

constexpr std::size_t kTilePixels = std::size_t{KeptTiles::kTile} * KeptTiles::kTile;

std::uint64_t Key(std::int32_t column, std::int32_t row) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32 |
           static_cast<std::uint32_t>(column);
}

// Calls `each(column, row, part)` for every tile `area` touches, with the
// part of `area` within it.
template <typename Each> void ForTiles(const InkRect& area, Each each) {
    if (area.Empty()) return;
    for (std::int32_t row = area.Top / KeptTiles::kTile;
         row <= (area.Bottom - 1) / KeptTiles::kTile; ++row) {
        for (std::int32_t column = area.Left / KeptTiles::kTile;
             column <= (area.Right - 1) / KeptTiles::kTile; ++column) {
            const InkRect part{std::max(area.Left, column * KeptTiles::kTile),
                               std::max(area.Top, row * KeptTiles::kTile),
                               std::min(area.Right, (column + 1) * KeptTiles::kTile),
                               std::min(area.Bottom, (row + 1) * KeptTiles::kTile)};
            each(column, row, part);
        }
    }
}

} // namespace

void KeptTiles::Keep(const std::uint32_t* page, std::ptrdiff_t stride, const InkRect& area) {
    ForTiles(area, [&](std::int32_t column, std::int32_t row, const InkRect& part) {
        const auto [slot, fresh] = slots_.try_emplace(Key(column, row), used_);
        if (!fresh) return;
        ++used_;
        if (store_.size() < used_ * kTilePixels) store_.resize(used_ * kTilePixels);
        std::uint32_t* tile = store_.data() + slot->second * kTilePixels;
        const auto bytes = static_cast<std::size_t>(part.Right - part.Left) * 4;
        for (std::int32_t y = part.Top; y < part.Bottom; ++y) {
            std::memcpy(tile + static_cast<std::size_t>(y - row * kTile) * kTile +
                            (part.Left - column * kTile),
                        page + y * stride + part.Left, bytes);
        }
    });
}

void KeptTiles::Restore(std::uint32_t* page, std::ptrdiff_t stride, const InkRect& area) const {
    ForTiles(area, [&](std::int32_t column, std::int32_t row, const InkRect& part) {
        const auto slot = slots_.find(Key(column, row));
        if (slot == slots_.end()) return;
        const std::uint32_t* tile = store_.data() + slot->second * kTilePixels;
        const auto bytes = static_cast<std::size_t>(part.Right - part.Left) * 4;
        for (std::int32_t y = part.Top; y < part.Bottom; ++y) {
            std::memcpy(page + y * stride + part.Left,
                        tile + static_cast<std::size_t>(y - row * kTile) * kTile +
                            (part.Left - column * kTile),
                        bytes);
        }
    });
}

void KeptTiles::Forget() {
    // A long line of a picture may keep a hundred times a letter's tiles.
    constexpr std::size_t kUsualTiles = 64;
    const std::size_t keep = std::max(used_, kUsualTiles) * kTilePixels;
    if (store_.size() > 2 * keep) {
        store_.resize(keep);
        store_.shrink_to_fit();
    }
    slots_.clear();
    used_ = 0;
}

} // namespace veska
