// The application's event loop and clocks on Windows: the thread's message
// queue, a monotonic microsecond clock, GetTickCount and the primary screen.
#pragma once

#include <cstdint>

#include "ink/SleepGate.h"
#include "platform/win32/MessagePump.h"
#include "ports/Application.h"
#include "ports/Screen.h"

namespace veska::win32 {

class Win32Application final : public Application {
public:
    void ProcessPendingEvents() override;
    void WaitForEvents(std::int64_t deadline) override;
    std::int64_t NowMicroseconds() override;
    std::uint32_t TickCount() override;
    ScreenSize PrimaryScreenSize() override;

    // The full-screen window's look at every message taken from the queue.
    void SetMessageHook(MessagePump::Hook hook) { pump_.SetHook(std::move(hook)); }
    // From any thread, after queueing a call due at `due` on a page drawn
    // ahead: wakes this application's thread if it sleeps past then.
    void WakeFor(std::int64_t due);

private:
    MessagePump pump_;
    DWORD thread_ = GetCurrentThreadId();
    SleepGate gate_;
    // Short stroke pauses end on time only with a fine system timer.
    TimerResolution timerResolution_;
};

} // namespace veska::win32
