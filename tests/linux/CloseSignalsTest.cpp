#include "platform/linux/CloseSignals.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <csignal>
#include <gtest/gtest.h>

namespace veska {
namespace {

class CountingListener : public WindowListener {
public:
    void OnMessage(WindowMessage message) override { closes += message == WindowMessage::Close; }
    void OnMouseMove(std::int32_t, std::int32_t) override {}
    int closes = 0;
};

void RunEventsFor(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A run that was still starting may take a close request for the input that
// arms it, or clear it as it begins: the request stands until the process
// ends.
TEST(CloseSignalsTest, ASignalBeforeTheRunListensReachesItAndKeepsComing) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    for (const int signal : {SIGTERM, SIGINT}) {
        CloseSignals closeSignals;
        ::raise(signal);
        RunEventsFor(300); // nobody listens yet
        CountingListener run;
        closeSignals.SetListener(&run);
        RunEventsFor(50);
        EXPECT_GE(run.closes, 1) << signal;
        const int first = run.closes;
        RunEventsFor(500);
        EXPECT_GE(run.closes, first + 3) << signal;
        closeSignals.SetListener(nullptr);
        const int last = run.closes;
        RunEventsFor(300);
        EXPECT_EQ(run.closes, last) << signal;
    }
}

TEST(CloseSignalsTest, WithoutASignalNothingIsSaid) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    CloseSignals closeSignals;
    CountingListener run;
    closeSignals.SetListener(&run);
    RunEventsFor(300);
    EXPECT_EQ(run.closes, 0);
    closeSignals.SetListener(nullptr);
}

} // namespace
} // namespace veska
