// A further monitor's page, drawn ahead of the screen. Its worker thread
// draws on WorkerCanvas(), each call stamped with the time it is due
// (Canvas::ShowAt); the thread of the page's window plays the calls that are
// due onto the page it shows, at the frames it draws anyway for the primary
// page. Every front end's further monitors are pages like this.
#pragma once

#include <cstdint>
#include <functional>

#include "ink/ScheduledCanvas.h"
#include "ports/Canvas.h"

namespace veska {

class PageAhead {
public:
    // `shown` is the page on the window's thread; `wake` gets the time of a
    // call queued while none was waiting, on the worker's thread, so that a
    // window's thread asleep past it comes to show it.
    PageAhead(Canvas& shown, std::function<void(std::int64_t due)> wake)
        : shown_(shown), ahead_(std::move(wake)) {}

    // The worker's side.
    Canvas& WorkerCanvas() { return ahead_; }

    // The window thread's side: when the first waiting call is due
    // (ScheduledCanvas::kNothing: none waits), and playing the calls due at
    // `now` onto the shown page.
    std::int64_t NextDue() const { return ahead_.NextDue(); }
    void PlayDue(std::int64_t now) { ahead_.PlayDue(now, shown_); }

private:
    Canvas& shown_;
    ScheduledCanvas ahead_;
};

} // namespace veska
