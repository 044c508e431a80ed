#include <gtest/gtest.h>

#include "platform/qt/PainterInk.h"
#include "tests/ink/InkChecks.h"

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

// The shaded pen: the same checks with a line that swells to three times
// the pen's width going down.
TEST(PainterInkTest, AShadedStrokeWalkedMatchesTheStrokeDrawnWhole) {
    test::ExpectNoBeads(Painter(), 6, /*antialiased=*/true, 3.0);
}

TEST(PainterInkTest, ShadedCurvesGrowWithoutTrace) {
    test::ExpectCurvesGrowWithoutTrace(Painter(), 6, 3.0);
}

TEST(PainterInkTest, PlannedShadedStrokesGrowAsWalked) {
    test::ExpectPlannedStrokesGrowAsWalked(Painter(), 6, 3.0);
}

TEST(PainterInkTest, ShadedDotsAreInked) {
    test::ExpectDotsAreInked(Painter(), 3.0);
}

TEST(PainterInkTest, TheShadedPenSwellsGoingDownAndThinsGoingUp) {
    test::ExpectShadedStrokesSwellGoingDown(Painter());
}

TEST(PainterInkTest, FillsKeepTheirColours) {
    test::ExpectFillsKeepTheirColours(Painter());
}

} // namespace
} // namespace veska
