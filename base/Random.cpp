#include "base/Random.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <random>

namespace veska {

namespace {

// SplitMix64's finaliser: each input bit reaches every output bit.
std::uint64_t Mix(std::uint64_t value) {
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

// Drawn once: what sets this process apart from one started in the same
// instant. A system without a random device leaves it to the clocks.
std::uint64_t ProcessSalt() {
    static const std::uint64_t salt = [] {
        std::uint64_t value = 0;
        try {
            std::random_device device;
            value =
                static_cast<std::uint64_t>(device()) << 32 ^ static_cast<std::uint64_t>(device());
        } catch (const std::exception&) {
        }
        // Where the stack lies differs between processes on systems that
        // place it at random.
        return value ^ static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&value));
    }();
    return salt;
}

} // namespace

std::uint64_t FreshSeed() {
    static std::atomic<std::uint64_t> calls{0};
    const auto wall =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    const auto steady =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::uint64_t seed = Mix(ProcessSalt());
    seed = Mix(seed ^ wall);
    seed = Mix(seed ^ steady);
    return Mix(seed ^ calls.fetch_add(1, std::memory_order_relaxed));
}

DefaultRandom::DefaultRandom() : engine_(FreshSeed()), fixed_(false) {}

DefaultRandom::DefaultRandom(std::uint64_t seed) : engine_(seed), fixed_(true) {}

void DefaultRandom::Randomize() {
    if (!fixed_) engine_.seed(FreshSeed());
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
