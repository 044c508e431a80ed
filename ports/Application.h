// The application's events and clocks: what the portable code waits in, so
// that it never blocks without letting events run, and never spins.
#pragma once

#include "ports/Screen.h"
#include <cstdint>

namespace veska {

// The application's event loop and clocks.
class Application {
public:
    virtual ~Application() = default;
    // Dispatches every pending event; input handlers run inside this call.
    virtual void ProcessPendingEvents() = 0;
    // Sleeps until an event arrives or the clock of NowMicroseconds reaches
    // `deadline`, dispatching what is pending already and what arrives. Returns early on any event,
    // so callers loop until their own condition holds.
    virtual void WaitForEvents(std::int64_t deadline) = 0;
    // A monotonic clock in microseconds, for deadlines.
    virtual std::int64_t NowMicroseconds() = 0;
    // The system's millisecond tick counter; it wraps after 2^32 ms.
    virtual std::uint32_t TickCount() = 0;
    // In device pixels.
    virtual ScreenSize PrimaryScreenSize() = 0;
};

} // namespace veska
