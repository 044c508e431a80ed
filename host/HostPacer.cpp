#include "host/HostPacer.h"

#include <algorithm>

#include "host/StopRules.h"

namespace veska {

void HostPacer::Pause(std::int64_t pumpRuns) {
    Application& app = ctx_.App;
    const std::int64_t now = app.NowMicroseconds();
    // A pen that fell behind (the first stroke of a page, a slow machine)
    // starts again from now instead of racing to catch up.
    if (penClock_ < now - quantum_) penClock_ = now;
    penClock_ += std::max<std::int64_t>(pumpRuns, 0);
    if (penClock_ - now < quantum_) {
        // Saved up for a later pause. Events wait for it only as long as
        // the drawing in between takes; should that ever be long (pauses of
        // next to nothing), they are dispatched here once a quantum passes.
        if (now - lastDispatch_ >= quantum_) {
            app.ProcessPendingEvents();
            lastDispatch_ = now;
        }
        return;
    }
    // Each wait dispatches what is pending and what arrives during it (a
    // separate dispatch before it would cost a wakeup of the event loop every
    // frame for nothing); a stop request ends the sleep, and the drawer's
    // check right after this pause acts on it.
    while (!StopRequested() && app.NowMicroseconds() < penClock_) {
        app.WaitForEvents(penClock_);
    }
    lastDispatch_ = app.NowMicroseconds();
}

bool HostPacer::ConfirmStop() {
    if (!ctx_.Control.StopRequested) return ctx_.Control.NewPageSize.has_value();
    return veska::ConfirmStop(ctx_);
}

} // namespace veska
