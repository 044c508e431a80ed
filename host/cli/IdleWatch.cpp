#include "host/cli/IdleWatch.h"

namespace veska {

void IdleWatch::OnIdle() {
    if (closing_ || runs_.Running()) return;
    runs_.Start();
}

void IdleWatch::OnMessage(WindowMessage message) {
    if (message == WindowMessage::Close || message == WindowMessage::Destroy) closing_ = true;
}

int IdleWatch::Run(Application& app, IdleSource& source) {
    // Nothing here wakes on its own: the loop sleeps until the source, the
    // run or a signal has something to say.
    constexpr std::int64_t kLongSleep = 3'600'000'000;
    while (!closing_ && !source.Lost())
        app.WaitForEvents(app.NowMicroseconds() + kLongSleep);
    runs_.Stop();
    return closing_ ? 0 : 1;
}

} // namespace veska
