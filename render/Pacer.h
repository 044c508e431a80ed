// How the stroke drawer lets the run that hosts it breathe: pauses in which
// the application's events run, and the stop request. The host implements it.
#pragma once

#include <cstdint>

namespace veska {

// What the stroke drawer needs from the run that hosts it: pauses in which
// the application's events are processed, and the stop request.
class Pacer {
public:
    virtual ~Pacer() = default;
    // A pause of `pumpRuns` runs of the message pump. Front ends wait for
    // events (dispatching each as it arrives) for pumpRuns microseconds
    // instead of spinning.
    virtual void Pause(std::int64_t pumpRuns) = 0;
    // The host-wide stop request.
    virtual bool StopRequested() const = 0;
    // Asks the host to confirm a pending stop request; true ends the drawing.
    virtual bool ConfirmStop() = 0;
};

// No pauses and never a stop: for drawing a page offscreen as fast as it goes.
class NullPacer : public Pacer {
public:
    void Pause(std::int64_t) override {}
    bool StopRequested() const override { return false; }
    bool ConfirmStop() override { return false; }
};

} // namespace veska
