// A pacer for tests without a message loop: it records every pause, and can
// ask to stop after a given number of them.
#pragma once

#include "render/Pacer.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace veska {

class RecordingPacer : public Pacer {
public:
    // With stopAfter >= 0 the stop request is set once that many pauses have
    // been made (0: from the start); a negative value never requests a stop.
    explicit RecordingPacer(std::int64_t stopAfter = -1) : stopAfter_(stopAfter) {}

    void Pause(std::int64_t pumpRuns) override {
        pauses_.push_back(pumpRuns);
        if (OnPause) OnPause();
    }
    bool StopRequested() const override {
        return stopAfter_ >= 0 && static_cast<std::int64_t>(pauses_.size()) >= stopAfter_;
    }
    // Agrees to a pending request, or, after RefuseStops, withdraws it the way
    // a failed password check does.
    bool ConfirmStop() override {
        ++confirmCalls_;
        if (!StopRequested()) return false;
        if (refuse_) {
            stopAfter_ = -1;
            return false;
        }
        return true;
    }

    void RefuseStops() { refuse_ = true; }
    // Pump runs of each pause, in order.
    const std::vector<std::int64_t>& Pauses() const { return pauses_; }
    std::int64_t ConfirmCalls() const { return confirmCalls_; }

    // Called inside every pause, after it is recorded: lets a test look at the
    // canvas at that moment.
    std::function<void()> OnPause;

private:
    std::int64_t stopAfter_;
    bool refuse_ = false;
    std::vector<std::int64_t> pauses_;
    std::int64_t confirmCalls_ = 0;
};

} // namespace veska
