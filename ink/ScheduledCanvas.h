// The ink of a page that a worker thread draws ahead of the screen and the
// window's own thread shows (the pages of further monitors).
//
// Waking a thread costs far more than the few steps it draws each time, so a
// worker does not wake at every frame: it draws a good while ahead of the
// wall clock and sleeps. Its calls wait here, each stamped with the time the
// pen reaches it (ShowAt), and the window's thread plays those that are due
// onto the page's real canvas at its own frames, which it draws anyway for
// the primary page: the page moves exactly as if drawn on time.
//
// The worker calls the Canvas functions and ShowAt; the window's thread
// calls NextDue and PlayDue. When a call is queued while nothing was
// waiting, `wake` gets its time, on the worker's thread, so that a window
// thread asleep until later (in the primary's pause after a poem) comes to
// show it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <mutex>
#include <vector>

#include "ports/Canvas.h"

namespace veska {

class ScheduledCanvas : public Canvas {
public:
    explicit ScheduledCanvas(std::function<void(std::int64_t due)> wake) : wake_(std::move(wake)) {}

    void FillRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                  TColor color) override;
    void SetPenColor(TColor color) override;
    void SetPenWidth(std::int32_t width) override;
    void MoveTo(std::int32_t x, std::int32_t y) override;
    void LineTo(std::int32_t x, std::int32_t y) override;
    void PlanStroke(std::span<const CanvasPoint> points) override;
    void SetPenShade(double hairWidth, double fullWidth) override;
    // Calls from now on are due at `due`; before the first, at once.
    void ShowAt(std::int64_t due) override;

    static constexpr std::int64_t kNothing = std::numeric_limits<std::int64_t>::max();
    // When the first waiting call is due; kNothing when none waits.
    std::int64_t NextDue() const;
    // Plays onto `into`, in order, every call due at `now` or before.
    void PlayDue(std::int64_t now, Canvas& into);

private:
    enum class Kind : std::uint8_t { Fill, Color, Width, Move, Line, Plan, Shade };
    struct Call {
        Kind What;
        std::int64_t Due;
        std::int32_t A, B, C, D;
        TColor Color;
        std::vector<CanvasPoint> Points;
        double Hair = 0;
        double Full = 0;
    };
    void Queue(Call call);

    std::function<void(std::int64_t)> wake_;
    // The drawing thread's own: when its calls are due.
    std::int64_t due_ = std::numeric_limits<std::int64_t>::min();
    mutable std::mutex mutex_;
    std::deque<Call> calls_;
    // The window's thread's own: what it is playing (outside the lock).
    std::vector<Call> playing_;
};

} // namespace veska
