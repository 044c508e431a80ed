// The application's event services on Qt: the event pump, waiting for an
// event with a deadline, the clocks, the primary screen.
#pragma once

#include <QAbstractEventDispatcher>
#include <QTimer>
#include <cstdint>
#include <limits>
#include <vector>

#include "ink/SleepGate.h"
#include "ports/Application.h"
#include "ports/Screen.h"

namespace veska {

// Something that has drawn, or will have drawn by a given time, and wants it
// on the screen.
class PendingPaint {
public:
    static constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();
    static constexpr std::int64_t kAtOnce = std::numeric_limits<std::int64_t>::min();
    virtual ~PendingPaint() = default;
    // When it next has something to show (kAtOnce: drawn already; kNever:
    // nothing), by the application's clock.
    virtual std::int64_t NextFrame() const = 0;
    // Shows what is due at `now`.
    virtual void Flush(std::int64_t now) = 0;
};

class QtApplication : public Application {
public:
    QtApplication();

    // Shows what was drawn when a frame is due, then dispatches every pending
    // event.
    void ProcessPendingEvents() override;
    // Sleeps in the event loop until an event arrives, the deadline passes or
    // the next frame is due (a timer wakes it; nothing spins).
    void WaitForEvents(std::int64_t deadline) override;
    std::int64_t NowMicroseconds() override;
    std::uint32_t TickCount() override;
    ScreenSize PrimaryScreenSize() override;

    void AddPendingPaint(PendingPaint* paint);
    void RemovePendingPaint(PendingPaint* paint);
    // From any thread, after queueing something due at `due` for a pending
    // paint: wakes this application's thread if it sleeps past then.
    void WakeFor(std::int64_t due);

private:
    std::int64_t NextFrame() const;
    // Flushes when a frame is due; returns when the next one is due (none:
    // kNever).
    std::int64_t FlushIfDue(std::int64_t now);

    QTimer wake_;
    SleepGate gate_;
    // This thread's event loop, which other threads may wake.
    QAbstractEventDispatcher* const dispatcher_;
    std::int64_t lastFrame_ = 0;
    std::vector<PendingPaint*> paints_;
};

} // namespace veska
