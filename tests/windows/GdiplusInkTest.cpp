#include <gtest/gtest.h>

#include "InkChecks.h"
#include "platform/win32/GdiplusInk.h"

namespace veska::win32 {
namespace {

OffscreenPageMaker Gdiplus() {
    return [](ScreenSize size) { return std::make_unique<GdiplusInkPage>(size); };
}

// Wine's GDI+ (8.0) ignores the smoothing mode and draws every path with
// hard edges; Windows' own antialiases.
bool UnderWine() {
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

TEST(GdiplusInkTest, AWalkedStrokeMatchesTheStrokeDrawnWhole) {
    test::ExpectNoBeads(Gdiplus(), 6, /*antialiased=*/!UnderWine());
}

// The page the ink draws on is the page the file gets, colour for colour.
TEST(GdiplusInkTest, FillsKeepTheirColours) {
    GdiplusInkPage page({8, 6});
    page.PageCanvas().FillRect(0, 0, 8, 6, 0x123456);
    page.PageCanvas().FillRect(2, 1, 5, 3, 0x00ABCDEF);
    const MemoryCanvas pixels = page.Pixels();
    EXPECT_EQ(pixels.Pixel(0, 0), 0x123456u);
    EXPECT_EQ(pixels.Pixel(2, 1), 0xABCDEFu);
    EXPECT_EQ(pixels.Pixel(4, 2), 0xABCDEFu);
    EXPECT_EQ(pixels.Pixel(5, 2), 0x123456u);
}

} // namespace
} // namespace veska::win32
