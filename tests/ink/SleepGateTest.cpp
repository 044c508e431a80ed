#include "ink/SleepGate.h"

#include <gtest/gtest.h>

#include <limits>

namespace veska {
namespace {

constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

TEST(SleepGate, WakesForAFrameOnlyWhenItComesAFrameBeforeTheDeadline) {
    struct Case {
        std::int64_t Deadline, Frame, Wake;
    };
    const Case cases[] = {
        {1000, kNever, 1000},         // nothing to show
        {1000, 2000, 1000},           // the frame comes after the deadline
        {100000, 80000, 100000},      // less than a frame before: waits for the deadline
        {100000, 70000, 70000},       // a whole frame before
        {kNever - 1, 500000, 500000}, // a pause of the caller's that never ends
        {kNever - 1, kNever, kNever - 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SleepGate::WakeTime(c.Deadline, c.Frame), c.Wake) << c.Deadline << " " << c.Frame;
    }
}

TEST(SleepGate, ADrawingThreadWakesTheShowingOneOnlyWhenItSleepsPastTheDue) {
    SleepGate gate;
    // Awake: it looks at the queues before it sleeps.
    EXPECT_FALSE(gate.MustWake(0));
    // Between publishing the deadline and choosing its wake: the deadline holds.
    gate.Closing(5000);
    EXPECT_TRUE(gate.MustWake(4999));
    EXPECT_FALSE(gate.MustWake(5000));
    gate.Sleeping(3000);
    EXPECT_TRUE(gate.MustWake(2000));
    EXPECT_FALSE(gate.MustWake(3000));
    gate.Awake();
    EXPECT_FALSE(gate.MustWake(2000));
}

} // namespace
} // namespace veska
