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

TEST(PainterInkTest, CurvesGrowWithoutTrace) {
    test::ExpectCurvesGrowWithoutTrace(Painter(), 6);
}

TEST(PainterInkTest, PlannedStrokesGrowAsWalked) {
    test::ExpectPlannedStrokesGrowAsWalked(Painter(), 6);
}

TEST(PainterInkTest, DotsAreInked) {
    test::ExpectDotsAreInked(Painter());
}

TEST(PainterInkTest, FillsKeepTheirColours) {
    test::ExpectFillsKeepTheirColours(Painter());
}

} // namespace
} // namespace veska
