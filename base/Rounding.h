// Conversions of doubles to whole numbers: to the nearest integer, halves to
// the even neighbour, kept inside the signed 32-bit range.
#pragma once

#include <cmath>
#include <cstdint>

namespace veska {

// Nearest integer, halves to even, as a double (no range limit).
inline double RoundHalfEven(double v) {
    return std::nearbyint(v);
}

// Nearest integer, halves to even, clamped into the signed 32-bit range; NaN
// gives 0. Used wherever a double becomes a pixel, an index or a count, so an
// absurd value can never reach undefined behaviour.
inline std::int32_t RoundToInt32(double v) {
    if (std::isnan(v)) return 0;
    double r = std::nearbyint(v);
    if (r >= 2147483647.0) return INT32_MAX;
    if (r <= -2147483648.0) return INT32_MIN;
    return static_cast<std::int32_t>(r);
}

} // namespace veska
