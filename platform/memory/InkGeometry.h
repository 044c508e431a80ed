// The points and rectangles the ink works in: page pixels, pixel corners at
// whole numbers.
#pragma once

#include <cstdint>

namespace veska {

// A rectangle [Left, Right) x [Top, Bottom) in page pixels.
struct InkRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    bool Empty() const { return Left >= Right || Top >= Bottom; }
};

struct InkPoint {
    double X = 0;
    double Y = 0;
};

} // namespace veska
