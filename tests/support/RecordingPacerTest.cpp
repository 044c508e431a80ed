#include "tests/support/RecordingPacer.h"

#include <gtest/gtest.h>

namespace veska {
namespace {

TEST(RecordingPacer, RecordsPausesAndRequestsTheStopAfterN) {
    RecordingPacer pacer(2);
    int seen = 0;
    pacer.OnPause = [&] { ++seen; };
    EXPECT_FALSE(pacer.StopRequested());
    pacer.Pause(5);
    EXPECT_FALSE(pacer.StopRequested());
    EXPECT_FALSE(pacer.ConfirmStop());
    pacer.Pause(18752);
    EXPECT_TRUE(pacer.StopRequested());
    EXPECT_TRUE(pacer.ConfirmStop());
    EXPECT_EQ(pacer.Pauses(), (std::vector<std::int64_t>{5, 18752}));
    EXPECT_EQ(pacer.ConfirmCalls(), 2);
    EXPECT_EQ(seen, 2);
}

TEST(RecordingPacer, RefusedStopIsWithdrawn) {
    RecordingPacer pacer(0);
    pacer.RefuseStops();
    EXPECT_TRUE(pacer.StopRequested());
    EXPECT_FALSE(pacer.ConfirmStop());
    EXPECT_FALSE(pacer.StopRequested());
}

TEST(RecordingPacer, NeverStopsWithoutALimit) {
    RecordingPacer pacer;
    for (int i = 0; i < 100; ++i)
        pacer.Pause(2);
    EXPECT_FALSE(pacer.StopRequested());
}

} // namespace
} // namespace veska
