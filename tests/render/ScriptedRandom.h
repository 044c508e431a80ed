// A random source that returns scripted values and logs every call, so a
// test can fix the draws and check their order.
#pragma once

#include "base/Random.h"

#include <cstddef>
#include <string>
#include <vector>

namespace veska::test {

class ScriptedRandom : public RandomSource {
public:
    // Random() returns `reals` in turn, then `realDefault`; Random(n) returns
    // `whole` in turn, then 0.
    explicit ScriptedRandom(std::vector<double> reals = {}, std::vector<std::int32_t> whole = {},
                            double realDefault = 0)
        : reals_(std::move(reals)), whole_(std::move(whole)), realDefault_(realDefault) {}

    void Randomize() override { log_ += "Z"; }
    double Random() override {
        log_ += "R";
        return nextReal_ < reals_.size() ? reals_[nextReal_++] : realDefault_;
    }
    std::int32_t Random(std::int32_t range) override {
        log_ += 'I';
        log_ += std::to_string(range);
        return nextWhole_ < whole_.size() ? whole_[nextWhole_++] : 0;
    }

    // One entry per call: Z (Randomize), R (Random()), I<n> (Random(n)).
    const std::string& Log() const { return log_; }

private:
    std::vector<double> reals_;
    std::vector<std::int32_t> whole_;
    double realDefault_;
    std::size_t nextReal_ = 0;
    std::size_t nextWhole_ = 0;
    std::string log_;
};

// The tilt draw that turns the text by (almost exactly) nothing.
inline constexpr double kNoTilt = 28.0 / 45.0;

} // namespace veska::test
