// The idle watcher's rule: one run per idle period, none while one shows, and
// the end of the watch ends the run.
#include <gtest/gtest.h>

#include "host/cli/IdleWatch.h"
#include "tests/host/HostFakes.h"

namespace veska {
namespace {

class FakeRuns : public SaverRuns {
public:
    bool Start() override {
        ++starts;
        running = startWorks;
        return startWorks;
    }
    bool Running() override { return running; }
    void Stop() override {
        if (running) ++stops;
        running = false;
    }

    bool startWorks = true;
    bool running = false;
    int starts = 0;
    int stops = 0;
};

class FakeSource : public IdleSource {
public:
    std::string Name() const override { return "fake"; }
    bool Lost() const override { return lost; }
    bool lost = false;
};

TEST(IdleWatchTest, OneRunPerIdlePeriodAndNoneWhileOneShows) {
    FakeRuns runs;
    IdleWatch watch(runs);
    watch.OnIdle();
    EXPECT_EQ(runs.starts, 1);
    // The run shows: the pointer moved a little (input to the session, not
    // enough to end the run), and the session idles again.
    watch.OnActive();
    watch.OnIdle();
    EXPECT_EQ(runs.starts, 1);
    // A key ends the run; the session reports input, then idle again.
    runs.running = false;
    watch.OnActive();
    watch.OnIdle();
    EXPECT_EQ(runs.starts, 2);
}

TEST(IdleWatchTest, ARunThatCannotStartIsTriedAgainAtTheNextIdlePeriodOnly) {
    FakeRuns runs;
    runs.startWorks = false;
    IdleWatch watch(runs);
    watch.OnIdle();
    EXPECT_EQ(runs.starts, 1);
    runs.startWorks = true;
    watch.OnIdle();
    EXPECT_EQ(runs.starts, 2);
    EXPECT_TRUE(runs.running);
}

TEST(IdleWatchTest, ACloseRequestEndsTheWatchAndTheRun) {
    test::FakeApp app;
    FakeSource source;
    FakeRuns runs;
    IdleWatch watch(runs);
    app.At(1'000'000, [&] { watch.OnIdle(); });
    app.At(5'000'000, [&] { watch.OnMessage(WindowMessage::Close); });
    EXPECT_EQ(watch.Run(app, source), 0);
    EXPECT_EQ(runs.starts, 1);
    EXPECT_EQ(runs.stops, 1);
    EXPECT_FALSE(runs.running);
    // Once closing, idle starts nothing.
    watch.OnIdle();
    EXPECT_EQ(runs.starts, 1);
    EXPECT_EQ(app.pointlessWaits, 0);
}

TEST(IdleWatchTest, ALostSessionEndsTheWatchWithExitCodeOne) {
    test::FakeApp app;
    FakeSource source;
    FakeRuns runs;
    IdleWatch watch(runs);
    app.At(1'000'000, [&] { watch.OnIdle(); });
    app.At(2'000'000, [&] { source.lost = true; });
    EXPECT_EQ(watch.Run(app, source), 1);
    EXPECT_EQ(runs.stops, 1);
}

} // namespace
} // namespace veska
