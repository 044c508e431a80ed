#include <gtest/gtest.h>

#include "platform/win32/GdiplusInk.h"
#include "tests/ink/InkChecks.h"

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

TEST(GdiplusInkTest, CurvesGrowWithoutTrace) {
    test::ExpectCurvesGrowWithoutTrace(Gdiplus(), 6);
}

TEST(GdiplusInkTest, PlannedStrokesGrowAsWalked) {
    test::ExpectPlannedStrokesGrowAsWalked(Gdiplus(), 6);
}

TEST(GdiplusInkTest, DotsAreInked) {
    test::ExpectDotsAreInked(Gdiplus());
}

// The shaded pen: the same checks with a line that swells to three times
// the pen's width going down.
TEST(GdiplusInkTest, AShadedStrokeWalkedMatchesTheStrokeDrawnWhole) {
    test::ExpectNoBeads(Gdiplus(), 6, /*antialiased=*/!UnderWine(), 3.0);
}

TEST(GdiplusInkTest, ShadedCurvesGrowWithoutTrace) {
    test::ExpectCurvesGrowWithoutTrace(Gdiplus(), 6, 3.0);
}

TEST(GdiplusInkTest, PlannedShadedStrokesGrowAsWalked) {
    test::ExpectPlannedStrokesGrowAsWalked(Gdiplus(), 6, 3.0);
}

TEST(GdiplusInkTest, ShadedDotsAreInked) {
    test::ExpectDotsAreInked(Gdiplus(), 3.0);
}

TEST(GdiplusInkTest, TheShadedPenSwellsGoingDownAndThinsGoingUp) {
    test::ExpectShadedStrokesSwellGoingDown(Gdiplus());
}

TEST(GdiplusInkTest, FillsKeepTheirColours) {
    test::ExpectFillsKeepTheirColours(Gdiplus());
}

} // namespace
} // namespace veska::win32
