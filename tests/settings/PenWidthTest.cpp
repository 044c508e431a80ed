#include "settings/PenWidth.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace veska {
namespace {

struct PenCase {
    std::uint8_t bold;
    std::int32_t fontSize;
    std::int32_t width;
};

TEST(PoemPenWidth, GrowsInWholeStepsOfTheDefaultSizeAndKeepsPlainHalfOfBold) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const std::vector<PenCase> cases{
        // The dialog's smallest size, the saver's default, and up to the
        // step: the pens every version drew.
        {0, 10, 1},
        {1, 10, 2},
        {0, 25, 1},
        {1, 25, 2},
        {1, 49, 2},
        // Twice the default and the dialog's largest size.
        {0, 50, 2},
        {1, 50, 4},
        {0, 60, 2},
        {1, 60, 4},
        // Larger sizes that only a file written by hand asks for.
        {1, 75, 6},
        {0, 100, 4},
        {1, 249, 18},
        {1, 250, 20},
        {1, 100000, 20},
        {1, kMax, 20},
        // A heavier weight than bold grows alike; sizes the saver clamps
        // elsewhere keep the pen of the default size.
        {2, 25, 3},
        {2, 60, 6},
        {255, 25, 256},
        {255, kMax, 2560},
        {1, 0, 2},
        {1, -60, 2},
        {0, std::numeric_limits<std::int32_t>::min(), 1}};
    for (const PenCase& c : cases) {
        EXPECT_EQ(PoemPenWidth(c.bold, c.fontSize), c.width)
            << "bold " << int{c.bold} << ", font size " << c.fontSize;
    }
}

struct ShadedCase {
    std::uint8_t bold;
    std::int32_t fontSize;
    std::int32_t hair;
    double full;
};

TEST(PoemShadedPen, TheHairlineIsThePlainPenAndTheFullWidthGrowsWithTheSizeAndBold) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const std::vector<ShadedCase> cases{
        // The default size and the steps of the plain pen.
        {0, 25, 1, 3.5},
        {1, 25, 1, 4.25},
        {0, 49, 1, 3.5},
        {0, 50, 2, 7.0},
        {1, 60, 2, 8.5},
        {1, 75, 3, 12.75},
        {1, kMax, 10, 42.5},
        // Smaller letters, a thinner swell; never below the hairline.
        {0, 20, 1, 2.8},
        {1, 10, 1, 1.7},
        {0, 10, 1, 1.4},
        {0, 4, 1, 1.0},
        {1, 0, 1, 1.0},
        {1, -60, 1, 1.0},
        // A heavier weight than bold swells further.
        {2, 25, 1, 5.0},
    };
    for (const ShadedCase& c : cases) {
        const ShadedPen pen = PoemShadedPen(c.bold, c.fontSize);
        EXPECT_EQ(pen.Hair, c.hair) << "bold " << int{c.bold} << ", font size " << c.fontSize;
        EXPECT_EQ(pen.Hair, PoemPenWidth(0, c.fontSize));
        EXPECT_NEAR(pen.Full, c.full, 1e-9)
            << "bold " << int{c.bold} << ", font size " << c.fontSize;
    }
}

} // namespace
} // namespace veska
