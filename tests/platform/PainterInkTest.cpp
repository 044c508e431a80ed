#include <gtest/gtest.h>

#include "InkChecks.h"
#include "platform/qt/PainterInk.h"

namespace veska {
namespace {

OffscreenPageMaker Painter() {
    return [](ScreenSize size) { return std::make_unique<PainterInkPage>(size); };
}

TEST(PainterInkTest, AWalkedStrokeMatchesTheStrokeDrawnWhole) {
    test::ExpectNoBeads(Painter(), 6, /*antialiased=*/true);
}

// The page the ink draws on is the page the file gets, colour for colour.
TEST(PainterInkTest, FillsKeepTheirColours) {
    PainterInkPage page({8, 6});
    page.PageCanvas().FillRect(0, 0, 8, 6, 0x123456);
    page.PageCanvas().FillRect(2, 1, 5, 3, 0x00ABCDEF);
    const MemoryCanvas pixels = page.Pixels();
    EXPECT_EQ(pixels.Pixel(0, 0), 0x123456u);
    EXPECT_EQ(pixels.Pixel(2, 1), 0xABCDEFu);
    EXPECT_EQ(pixels.Pixel(4, 2), 0xABCDEFu);
    EXPECT_EQ(pixels.Pixel(5, 2), 0x123456u);
}

} // namespace
} // namespace veska
