// The stroke drawer's pauses in a saver run. A pause of N pump runs stands
// for N microseconds of wall time spent waiting for events, never spinning,
// so the writing speed is the same on every machine.
//
// Waking up costs far more than drawing a few pixels, and the drawer pauses
// every few pixels (some fifty times a second). So the pacer keeps the pen's
// own clock: each pause moves it on by its length, and the pacer sleeps
// (waiting for events, dispatching each as it arrives) only once the pen is a
// whole quantum ahead of the wall clock, then until the wall clock has caught
// up. Nearly all the time is spent in those sleeps, so events are dispatched
// as they come; a sleep ends at the first event, and a stop request is seen
// at the pause that follows. On average every pause lasts its length; the
// screen sees the pen move in steps of about one quantum.
#pragma once

#include <cstdint>

#include "host/RunContext.h"
#include "render/Pacer.h"

namespace veska {

class HostPacer : public Pacer {
public:
    // `quantum`: the shortest sleep; pauses add up until they reach it.
    explicit HostPacer(RunContext& ctx, std::int64_t quantum = kQuantumMicroseconds)
        : ctx_(ctx), quantum_(quantum) {}

    // A frame: the quantum of a page that is drawn as it shows.
    static constexpr std::int64_t kQuantumMicroseconds = 30000;

    void Pause(std::int64_t pumpRuns) override;
    // A new page size ends the drawing as a stop would, without being one.
    bool StopRequested() const override { return ctx_.StopRequested || ctx_.NewPageSize; }
    bool ConfirmStop() override;
    // When the steps drawn since the last pause are due on the screen.
    std::int64_t PenClock() const { return penClock_; }

private:
    RunContext& ctx_;
    std::int64_t quantum_;
    // Where the pen would be in time had every pause been waited out on its
    // own.
    std::int64_t penClock_ = 0;
    std::int64_t lastDispatch_ = 0;
};

} // namespace veska
