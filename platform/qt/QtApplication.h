// The application's event services on Qt: the event pump, waiting for an
// event with a deadline, the clocks, the primary screen.
#pragma once

#include <QTimer>
#include <cstdint>
#include <vector>

#include "platform/Platform.h"

namespace veska {

// Something that has drawn since the last pump and wants it on the screen.
class PendingPaint {
public:
    virtual ~PendingPaint() = default;
    virtual bool HasPending() const = 0;
    virtual void Flush() = 0;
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

    // The screen shows the growing page at this rate at most: a pen moves
    // smoothly at it, and every repaint costs the display server and us.
    static constexpr std::int64_t kFrameMicroseconds = 30000;

private:
    bool PaintPending() const;
    // Flushes when a frame is due; returns when the next one is due (none:
    // the maximum value).
    std::int64_t FlushIfDue(std::int64_t now);

    QTimer wake_;
    std::int64_t lastFrame_ = 0;
    std::vector<PendingPaint*> paints_;
};

} // namespace veska
