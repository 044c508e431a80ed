// The process-wide random generator. The saver seeds it from the clock at the
// points where a fresh sequence is wanted; a fixed seed (tests, --seed N)
// makes every later Randomize a no-op so that runs repeat exactly.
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

// The source every part of the program draws from.
RandomSource& Rng();

// Replaces the process-wide source (tests, --seed). Passing null restores a
// clock-seeded default.
void SetRng(std::unique_ptr<RandomSource> source);

} // namespace veska
