// The stroke drawer's pauses: their lengths add up to the wall time the
// drawer asked for, spent asleep in few long waits rather than many short
// ones or a spin, and a stop request is never kept waiting.
#include <gtest/gtest.h>

#include "HostFakes.h"
#include "host/HostPacer.h"
#include "host/StopRules.h"

namespace veska::test {
namespace {

class HostPacerTest : public ::testing::Test {
protected:
    FakeApp app;
    FakeSystem system;
    RunContext ctx{app, system};
    HostPacer pacer{ctx};
};

TEST_F(HostPacerTest, PausesTakeTheirWholeLengthInFewSleeps) {
    const std::int64_t start = app.NowMicroseconds();
    for (int i = 0; i < 100; ++i)
        pacer.Pause(18750);
    const std::int64_t elapsed = app.NowMicroseconds() - start;
    // Time still owed to the last few pauses is at most one quantum.
    EXPECT_GE(elapsed, 100 * 18750 - HostPacer::kQuantumMicroseconds);
    EXPECT_LE(elapsed, 100 * 18750);
    EXPECT_LE(app.waits, 50);
    EXPECT_GE(app.waits, 30);
    EXPECT_EQ(app.pointlessWaits, 0);
}

TEST_F(HostPacerTest, EverySleepDispatchesEvents) {
    for (int i = 0; i < 20; ++i)
        pacer.Pause(18750);
    EXPECT_GE(app.dispatches, app.waits);
}

TEST_F(HostPacerTest, APauseAsLongAsAQuantumSleepsAtOnce) {
    const std::int64_t start = app.NowMicroseconds();
    pacer.Pause(HostPacer::kQuantumMicroseconds + 5000);
    EXPECT_EQ(app.NowMicroseconds() - start, HostPacer::kQuantumMicroseconds + 5000);
}

TEST_F(HostPacerTest, AStopRequestEndsTheSleepAndIsSeenRightAfter) {
    const std::int64_t start = app.NowMicroseconds();
    app.At(start + 10'000, [&] { ctx.Control.StopRequested = true; });
    pacer.Pause(1'000'000);
    EXPECT_EQ(app.NowMicroseconds() - start, 10'000);
    EXPECT_TRUE(pacer.StopRequested());
    EXPECT_TRUE(pacer.ConfirmStop());
}

TEST_F(HostPacerTest, DrawingFlatOutStillDispatchesEveryQuantum) {
    // Pauses of next to nothing while the drawing itself takes time.
    int dispatchesBefore = app.dispatches;
    for (int i = 0; i < 1000; ++i) {
        app.Advance(1000);
        pacer.Pause(2);
    }
    // One second of drawing, a quantum of 30 ms.
    EXPECT_GE(app.dispatches - dispatchesBefore, 1'000'000 / HostPacer::kQuantumMicroseconds - 1);
    EXPECT_EQ(app.waits, 0);
}

TEST_F(HostPacerTest, APenThatFellBehindDoesNotRaceToCatchUp) {
    pacer.Pause(18750);
    app.Advance(5'000'000); // a long page pause in between
    const std::int64_t start = app.NowMicroseconds();
    for (int i = 0; i < 10; ++i)
        pacer.Pause(18750);
    EXPECT_GE(app.NowMicroseconds() - start, 10 * 18750 - HostPacer::kQuantumMicroseconds);
}

TEST_F(HostPacerTest, ConfirmStopIsTheHostRule) {
    ctx.Control.PreviewMode = true;
    EXPECT_FALSE(pacer.ConfirmStop());
    ctx.Control.StopRequested = true;
    EXPECT_TRUE(pacer.ConfirmStop());
}

} // namespace
} // namespace veska::test
