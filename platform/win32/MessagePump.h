// The thread's message queue as the saver uses it: take and dispatch what is
// pending, showing each message to a hook first (the run's input rule), and
// sleep until a message arrives or a deadline passes. Nothing here spins.
#pragma once

#include "platform/win32/Win32.h"

#include <chrono>
#include <cstdint>
#include <functional>

namespace veska::win32 {

class MessagePump {
public:
    using Clock = std::chrono::steady_clock;
    using Hook = std::function<void(const MSG&)>;

    // Called for every message this pump takes from the queue, before it is
    // dispatched. An empty hook sees nothing.
    void SetHook(Hook hook) { hook_ = std::move(hook); }

    // Takes every pending message of the thread, for any window, shows it to
    // the hook, translates and dispatches it. Returns false once a quit
    // message has been taken (it is remembered: QuitSeen()).
    bool ProcessPending();

    // Sleeps until the queue holds a message or `deadline` has passed. True
    // when a message is waiting. Never returns before the deadline without one.
    bool WaitUntil(Clock::time_point deadline);

    bool QuitSeen() const { return quitSeen_; }
    int QuitCode() const { return quitCode_; }

    // Removes and dispatches every pending message without the hook and
    // without giving a quit message any meaning.
    static void Drain();

    // The system's 32-bit millisecond tick counter; it wraps after 49.7 days.
    static std::uint32_t TickCount();

private:
    Hook hook_;
    bool quitSeen_ = false;
    int quitCode_ = 0;
};

// Asks the system timer for 1 ms resolution while it lives, so that a short
// wait for a deadline ends on time instead of at the next 15.6 ms tick.
class TimerResolution {
public:
    TimerResolution();
    ~TimerResolution();
    TimerResolution(const TimerResolution&) = delete;
    TimerResolution& operator=(const TimerResolution&) = delete;

private:
    bool raised_;
};

} // namespace veska::win32
