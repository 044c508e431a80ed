#include "base/Random.h"

#include <chrono>
#include <random>

namespace veska {

namespace {
std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}
} // namespace

DefaultRandom::DefaultRandom() : engine_(ClockSeed()), fixed_(false) {}

DefaultRandom::DefaultRandom(std::uint64_t seed) : engine_(seed), fixed_(true) {}

void DefaultRandom::Randomize() {
    if (!fixed_) engine_.seed(ClockSeed());
}

double DefaultRandom::Random() {
    // 53 random bits give every double in [0, 1) its fair chance and never 1.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

std::int32_t DefaultRandom::Random(std::int32_t range) {
    if (range <= 0) return 0;
    std::uniform_int_distribution<std::int32_t> dist(0, range - 1);
    return dist(engine_);
}

namespace {
std::unique_ptr<RandomSource>& Slot() {
    static std::unique_ptr<RandomSource> source = std::make_unique<DefaultRandom>();
    return source;
}
} // namespace

RandomSource& Rng() {
    return *Slot();
}

void SetRng(std::unique_ptr<RandomSource> source) {
    Slot() = source ? std::move(source) : std::make_unique<DefaultRandom>();
}

} // namespace veska
