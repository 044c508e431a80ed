#include "base/Checked.h"
#include "base/Rounding.h"

#include <cmath>
#include <gtest/gtest.h>

namespace veska {
namespace {

TEST(Checked, OverflowRaisesInsteadOfWrapping) {
    EXPECT_EQ(CheckedMul(268435454, 8), 2147483632);
    EXPECT_THROW(CheckedMul(268435456, 8), EIntOverflow);
    EXPECT_THROW(CheckedAdd(INT32_MAX, 1), EIntOverflow);
    EXPECT_THROW(CheckedSub(INT32_MIN, 1), EIntOverflow);
    EXPECT_THROW(CheckedNarrow(int64_t{1} << 31), EIntOverflow);
    try {
        CheckedMul(1 << 20, 1 << 20);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Integer overflow");
    }
}

TEST(Rounding, HalvesGoToTheEvenNeighbourAndStayIn32Bits) {
    struct Case {
        double in;
        int32_t out;
    } cases[] = {{0.5, 0},           {1.5, 2},
                 {2.5, 2},           {-0.5, 0},
                 {-1.5, -2},         {2.4999, 2},
                 {1e300, INT32_MAX}, {-1e300, INT32_MIN},
                 {NAN, 0},           {INFINITY, INT32_MAX}};
    for (auto c : cases)
        EXPECT_EQ(RoundToInt32(c.in), c.out) << c.in;
}

} // namespace
} // namespace veska
