// veska --idle SECONDS: a watcher that stays resident and starts a
// full-screen run whenever the session has had no input for SECONDS.
//
// What counts as idle is the session's own word (its IdleSource), so that
// whatever holds the desktop awake (a playing video, a presentation) holds
// Veska off as well. One idle period starts one run. While a run shows,
// further reports change nothing. When the run ends, the next one waits for
// the next idle period, which only input can begin: a run that fails, or
// that something else ends, is never started again in a loop.
#pragma once

#include <cstdint>

#include "ports/Application.h"
#include "ports/Idle.h"
#include "ports/Windows.h"

namespace veska {

// The watcher's own single-instance lock; the runs it starts take the
// saver's.
inline constexpr const char* kIdleWatchLockName = "VESKA idle watch by Quorvan.";

// The idle time --idle accepts, in seconds.
inline constexpr std::int32_t kMinIdleSeconds = 1;
inline constexpr std::int32_t kMaxIdleSeconds = 86400;

class IdleWatch : public IdleListener, public WindowListener {
public:
    explicit IdleWatch(SaverRuns& runs) : runs_(runs) {}

    // Starts a run unless one is going.
    void OnIdle() override;
    void OnActive() override {}

    // A close request (SIGTERM, SIGINT) ends the watch.
    void OnMessage(WindowMessage message) override;
    void OnMouseMove(std::int32_t, std::int32_t) override {}

    // Waits in the application's events until a close request comes or the
    // source loses its session, then ends a run that is going. Returns the
    // exit code: 0 after a close request, 1 when the session was lost.
    int Run(Application& app, IdleSource& source);

private:
    SaverRuns& runs_;
    bool closing_ = false;
};

} // namespace veska
