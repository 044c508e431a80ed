// The window's side of a further monitor's page (ink/PageAhead.h) on Qt's
// event loop: at the application's frames it plays the calls that are due
// onto the page in memory and puts what changed into the window. Qt's own
// windows and the Wayland pages share it.
#pragma once

#include <cstdint>

#include "ink/PageAhead.h"
#include "platform/qt/BackingCanvas.h"
#include "platform/qt/QtApplication.h"

namespace veska {

class AheadPaint : public PendingPaint {
public:
    AheadPaint(QtApplication& app, BackingCanvas& page)
        : app_(app), page_(page), ahead_(page, [&app](std::int64_t due) { app.WakeFor(due); }) {
        app_.AddPendingPaint(this);
    }
    ~AheadPaint() override { app_.RemovePendingPaint(this); }
    AheadPaint(const AheadPaint&) = delete;
    AheadPaint& operator=(const AheadPaint&) = delete;

    // Where the worker draws.
    Canvas& WorkerCanvas() { return ahead_.WorkerCanvas(); }

    std::int64_t NextFrame() const override { return ahead_.NextDue(); }
    // What was played goes to the window in the same frame.
    void Flush(std::int64_t now) override {
        ahead_.PlayDue(now);
        page_.Flush(now);
    }

private:
    QtApplication& app_;
    BackingCanvas& page_;
    PageAhead ahead_;
};

} // namespace veska
