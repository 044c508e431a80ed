// The page kept aside under a stroke, tile by tile.
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

#include "ink/KeptTiles.h"

namespace veska::test {
namespace {

constexpr std::int32_t kWidth = 100; // tiles cut at the right edge
constexpr std::int32_t kHeight = 70; // and at the bottom

std::vector<std::uint32_t> Numbered() {
    std::vector<std::uint32_t> page(std::size_t{kWidth} * kHeight);
    std::iota(page.begin(), page.end(), 1u);
    return page;
}

// Keeps `kept`, paints the page over, restores `restored`: what was kept and
// restored is back as it was, everything else keeps the paint.
TEST(KeptTilesTest, RestoresWhatWasKeptAndNothingElse) {
    struct Case {
        const char* Name;
        std::vector<InkRect> Kept;
        InkRect Restored;
    };
    const std::vector<Case> cases = {
        {"one tile", {{32, 0, 64, 32}}, {32, 0, 64, 32}},
        {"part of a tile", {{32, 0, 64, 32}}, {40, 5, 50, 20}},
        {"across two tiles", {{0, 32, 32, 64}, {32, 32, 64, 64}}, {20, 40, 45, 50}},
        {"the edge tiles, cut", {{96, 64, 100, 70}}, {96, 64, 100, 70}},
        {"more than was kept", {{0, 0, 32, 32}}, {0, 0, 64, 64}},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint32_t> before = Numbered();
        std::vector<std::uint32_t> page = before;
        KeptTiles kept;
        for (const InkRect& area : c.Kept)
            kept.Keep(page.data(), kWidth, area);
        std::fill(page.begin(), page.end(), 0u);
        kept.Restore(page.data(), kWidth, c.Restored);
        for (std::int32_t y = 0; y < kHeight; ++y) {
            for (std::int32_t x = 0; x < kWidth; ++x) {
                bool inKept = false;
                for (const InkRect& r : c.Kept)
                    inKept |= x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
                const bool back = inKept && x >= c.Restored.Left && x < c.Restored.Right &&
                                  y >= c.Restored.Top && y < c.Restored.Bottom;
                const std::size_t i = std::size_t{static_cast<std::uint32_t>(y)} * kWidth +
                                      static_cast<std::uint32_t>(x);
                ASSERT_EQ(page[i], back ? before[i] : 0u) << c.Name << " at " << x << "," << y;
            }
        }
    }
}

// A tile kept twice in a stroke stays as it was first kept (the stroke's
// ink on it since then is not what lies under the stroke); a new stroke
// forgets it.
TEST(KeptTilesTest, KeepsATileOnceAStrokeAndForgetsItAfter) {
    std::vector<std::uint32_t> page = Numbered();
    const std::uint32_t first = page[0];
    KeptTiles kept;
    kept.Keep(page.data(), kWidth, {0, 0, 32, 32});
    page[0] = 7;
    kept.Keep(page.data(), kWidth, {0, 0, 32, 32});
    kept.Restore(page.data(), kWidth, {0, 0, 1, 1});
    EXPECT_EQ(page[0], first);

    kept.Forget();
    page[0] = 7;
    kept.Restore(page.data(), kWidth, {0, 0, 1, 1});
    EXPECT_EQ(page[0], 7u);
    kept.Keep(page.data(), kWidth, {0, 0, 32, 32});
    page[0] = 9;
    kept.Restore(page.data(), kWidth, {0, 0, 1, 1});
    EXPECT_EQ(page[0], 7u);
}

} // namespace
} // namespace veska::test
