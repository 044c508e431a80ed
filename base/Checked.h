// Signed 32-bit arithmetic that raises EIntOverflow instead of wrapping.
#pragma once

#include <cstdint>

#include "base/Errors.h"

namespace veska {

[[noreturn]] inline void RaiseIntOverflow() {
    throw EIntOverflow("Integer overflow");
}

inline std::int32_t CheckedAdd(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    if (__builtin_add_overflow(a, b, &r)) RaiseIntOverflow();
    return r;
}

inline std::int32_t CheckedSub(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    if (__builtin_sub_overflow(a, b, &r)) RaiseIntOverflow();
    return r;
}

inline std::int32_t CheckedMul(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    if (__builtin_mul_overflow(a, b, &r)) RaiseIntOverflow();
    return r;
}

// Narrows a wider value to 32 bits, raising on overflow.
inline std::int32_t CheckedNarrow(std::int64_t v) {
    if (v < INT32_MIN || v > INT32_MAX) RaiseIntOverflow();
    return static_cast<std::int32_t>(v);
}

} // namespace veska
