// The sleep of a thread that shows pages other threads draw ahead of time
// (ScheduledCanvas): when it wakes, and whether a drawing thread that has
// just queued something must wake it sooner.
//
// The drawing thread queues first and then asks MustWake; the showing thread
// publishes its sleep (Closing) first and then looks at the queues. With a
// full fence on each side, one of the two always sees the other: nothing
// queued is left waiting for a thread that sleeps past it.
#pragma once

#include <atomic>
#include <cstdint>
#include <limits>

namespace veska {

class SleepGate {
public:
    // The screen shows a growing page at this rate at most: a pen moves
    // smoothly at it, and every frame costs the display server and us.
    static constexpr std::int64_t kFrameMicroseconds = 30000;

    // The showing thread, before it looks at the queues: it may sleep until
    // `deadline`.
    void Closing(std::int64_t deadline) {
        until_.store(deadline);
        std::atomic_thread_fence(std::memory_order_seq_cst);
    }
    // It sleeps until `wake`, no later than the deadline it gave Closing.
    void Sleeping(std::int64_t wake) { until_.store(wake); }
    // It is awake, and looks at the queues before it sleeps again.
    void Awake() { until_.store(kAwake); }

    // A drawing thread, after queueing something due at `due`.
    bool MustWake(std::int64_t due) {
        std::atomic_thread_fence(std::memory_order_seq_cst);
        return due < until_.load();
    }

    // When the showing thread wakes: at its caller's `deadline`, or at the
    // pages' next `frame` when that comes a whole frame or more before it. A
    // frame due just before the deadline waits for it: one wakeup instead of
    // two, the frame a little later.
    static std::int64_t WakeTime(std::int64_t deadline, std::int64_t frame) {
        return frame > deadline || deadline - frame < kFrameMicroseconds ? deadline : frame;
    }

private:
    static constexpr std::int64_t kAwake = std::numeric_limits<std::int64_t>::min();
    std::atomic<std::int64_t> until_{kAwake};
};

} // namespace veska
