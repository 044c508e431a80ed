// The process-wide random generator. The saver seeds it from the clock at the
// points where a fresh sequence is wanted; a fixed seed (tests, --seed N)
// makes every later Randomize a no-op so that runs repeat exactly.
//
// A seed from the clock is the clock's finest reading mixed with what tells
// this process and this call apart, so that two savers started at the same
// moment (two monitors' screen savers, a session that starts several) never
// write the same pages.
#pragma once

#include <cstdint>
#include <memory>
#include <random>

namespace veska {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Reseeds from the clock, unless the source was fixed.
    virtual void Randomize() = 0;
    // Uniform in [0, 1).
    virtual double Random() = 0;
    // Uniform whole number in [0, range); 0 when range <= 0.
    virtual std::int32_t Random(std::int32_t range) = 0;
};

// A Mersenne-Twister source. Constructed with a seed it stays fixed.
class DefaultRandom : public RandomSource {
public:
    DefaultRandom();                            // clock-seeded, Randomize reseeds
    explicit DefaultRandom(std::uint64_t seed); // fixed, Randomize does nothing
    void Randomize() override;
    double Random() override;
    std::int32_t Random(std::int32_t range) override;

private:
    std::mt19937_64 engine_;
    bool fixed_;
};

// A seed for a fresh sequence: the finest clock reading, the system's
// random device where it has one, and a count of the calls, mixed so that
// every bit of each shows in the result. No two calls in one process give the
// same seed, and two processes almost surely differ.
std::uint64_t FreshSeed();

// The source every part of the program draws from.
RandomSource& Rng();

// Replaces the process-wide source (tests, --seed). Passing null restores a
// clock-seeded default.
void SetRng(std::unique_ptr<RandomSource> source);

} // namespace veska
