#include "ink/MemoryCanvas.h"

#include "base/Errors.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace veska {
namespace {

constexpr TColor kInk = 0x00FFFFFF;

using Pixels = std::set<std::pair<int, int>>;

Pixels Inked(const MemoryCanvas& c, TColor color = kInk) {
    Pixels p;
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            if (c.Pixel(x, y) == color) p.insert({x, y});
        }
    }
    return p;
}

MemoryCanvas Canvas(int width = 20, int height = 20) {
    MemoryCanvas c(width, height);
    c.SetPenColor(kInk);
    return c;
}

TEST(MemoryCanvas, LineToLeavesOutItsEndPointAndMovesThere) {
    MemoryCanvas c = Canvas();
    c.MoveTo(2, 3);
    c.LineTo(6, 3);
    EXPECT_EQ(Inked(c), (Pixels{{2, 3}, {3, 3}, {4, 3}, {5, 3}}));
    EXPECT_EQ(c.PositionX(), 6);
    EXPECT_EQ(c.PositionY(), 3);
    // Continuing from there draws the former end point.
    c.LineTo(6, 5);
    EXPECT_TRUE(Inked(c).count({6, 3}));
    EXPECT_TRUE(Inked(c).count({6, 4}));
    EXPECT_FALSE(Inked(c).count({6, 5}));
}

TEST(MemoryCanvas, ZeroLengthLineDrawsNothingAndOnePixelLineADot) {
    MemoryCanvas c = Canvas();
    c.MoveTo(4, 4);
    c.LineTo(4, 4);
    EXPECT_TRUE(Inked(c).empty());
    c.LineTo(5, 4);
    EXPECT_EQ(Inked(c), (Pixels{{4, 4}}));
}

// Bresenham: one pixel per step along the longer axis, across it the nearest
// whole pixel to the ideal line (halves away from the start).
TEST(MemoryCanvas, LinesInEveryDirectionFollowBresenham) {
    const int ends[][2] = {{7, 2},   {2, 7}, {-7, 2}, {-2, 7}, {7, -2}, {2, -7}, {-7, -2},
                           {-2, -7}, {5, 5}, {-5, 5}, {6, 3},  {0, -6}, {-6, 0}};
    for (const auto& e : ends) {
        MemoryCanvas c = Canvas();
        c.MoveTo(10, 10);
        c.LineTo(10 + e[0], 10 + e[1]);
        const int n = std::max(std::abs(e[0]), std::abs(e[1]));
        Pixels expected;
        for (int i = 0; i < n; ++i) {
            const bool xMajor = std::abs(e[0]) >= std::abs(e[1]);
            const int along = xMajor ? e[0] : e[1];
            const int across = xMajor ? e[1] : e[0];
            const int step = along > 0 ? i : -i;
            // floor(i * |across| / n + 1/2), signed
            const int offset = (2 * i * std::abs(across) + n) / (2 * n) * (across < 0 ? -1 : 1);
            expected.insert(xMajor ? std::make_pair(10 + step, 10 + offset)
                                   : std::make_pair(10 + offset, 10 + step));
        }
        EXPECT_EQ(Inked(c), expected) << e[0] << "," << e[1];
    }
    // A worked case: (0,0) to (5,2) steps across at x = 2 (0.8) and x = 4 (1.6).
    MemoryCanvas c = Canvas();
    c.MoveTo(0, 0);
    c.LineTo(5, 2);
    EXPECT_EQ(Inked(c), (Pixels{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}));
}

TEST(MemoryCanvas, PenWidthsOneTwoAndThree) {
    struct Case {
        int width;
        Pixels pixels;
    };
    const Case cases[] = {
        {1, {{5, 5}, {6, 5}}},
        {2, {{5, 5}, {6, 5}, {7, 5}, {5, 6}, {6, 6}, {7, 6}}},
        {3,
         {{4, 4},
          {5, 4},
          {6, 4},
          {7, 4},
          {4, 5},
          {5, 5},
          {6, 5},
          {7, 5},
          {4, 6},
          {5, 6},
          {6, 6},
          {7, 6}}},
        {0, {{5, 5}, {6, 5}}},
    };
    for (const Case& k : cases) {
        MemoryCanvas c = Canvas();
        c.SetPenWidth(k.width);
        c.MoveTo(5, 5);
        c.LineTo(7, 5);
        EXPECT_EQ(Inked(c), k.pixels) << k.width;
    }
}

TEST(MemoryCanvas, LinesAreClippedToTheRasterWhateverTheirLength) {
    MemoryCanvas c = Canvas(30, 10);
    c.MoveTo(INT32_MIN, 4);
    c.LineTo(INT32_MAX, 4);
    Pixels row;
    for (int x = 0; x < 30; ++x)
        row.insert({x, 4});
    EXPECT_EQ(Inked(c), row);

    // A long diagonal through the raster keeps the pixels of the whole line.
    MemoryCanvas d = Canvas(30, 10);
    d.MoveTo(-1000000000, -1000000000 + 5);
    d.LineTo(1000000000, 1000000000 + 5);
    Pixels diagonal;
    for (int x = 0; x < 5; ++x)
        diagonal.insert({x, x + 5});
    EXPECT_EQ(Inked(d), diagonal);

    // Lines beside the raster leave it untouched, with a wide pen too.
    MemoryCanvas e = Canvas(30, 10);
    e.SetPenWidth(3);
    e.MoveTo(INT32_MIN, INT32_MIN);
    e.LineTo(INT32_MAX, INT32_MIN);
    e.MoveTo(-2, INT32_MIN);
    e.LineTo(-2, INT32_MAX);
    EXPECT_TRUE(Inked(e).empty());
    e.MoveTo(-1, 0);
    e.LineTo(-1, 2);
    EXPECT_EQ(Inked(e), (Pixels{{0, 0}, {0, 1}, {0, 2}}));
}

TEST(MemoryCanvas, FillRectLeavesOutTheRightAndBottomEdgesAndClips) {
    MemoryCanvas c(6, 5, 0x00000001);
    c.FillRect(1, 1, 4, 3, 0x00ABCDEF);
    Pixels filled;
    for (int y = 1; y < 3; ++y) {
        for (int x = 1; x < 4; ++x)
            filled.insert({x, y});
    }
    EXPECT_EQ(Inked(c, 0x00ABCDEF), filled);
    c.FillRect(4, 3, 1, 1, 0x00000002); // inverted: nothing
    EXPECT_EQ(c.CountPixels(0x00000002), 0);
    c.FillRect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 0x00000003);
    EXPECT_EQ(c.CountPixels(0x00000003), 30);
}

TEST(MemoryCanvas, PixelOutsideTheRasterRaises) {
    MemoryCanvas c(3, 2);
    EXPECT_THROW(c.Pixel(3, 0), Exception);
    EXPECT_THROW(c.Pixel(0, -1), Exception);
    EXPECT_THROW(MemoryCanvas(-1, 5), Exception);
}

} // namespace
} // namespace veska
