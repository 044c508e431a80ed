#include "base/Random.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace veska {
namespace {

TEST(Random, NoTwoFreshSeedsAreAlike) {
    // Drawn as fast as a loop can: far quicker than any clock ticks on
    // some systems, and far quicker than whole seconds everywhere.
    std::set<std::uint64_t> seeds;
    for (int i = 0; i < 10000; ++i)
        seeds.insert(FreshSeed());
    EXPECT_EQ(seeds.size(), 10000u);
}

TEST(Random, SourcesStartedAtTheSameMomentDrawDifferentSequences) {
    // Two savers started together: their first poem choices must not agree.
    std::vector<std::int32_t> a, b;
    DefaultRandom first;
    DefaultRandom second;
    for (int i = 0; i < 16; ++i) {
        a.push_back(first.Random(1000000));
        b.push_back(second.Random(1000000));
    }
    EXPECT_NE(a, b);
    // A reseed starts another sequence again.
    std::vector<std::int32_t> c;
    first.Randomize();
    for (int i = 0; i < 16; ++i)
        c.push_back(first.Random(1000000));
    EXPECT_NE(c, a);
}

TEST(Random, AFixedSeedRepeatsAndIgnoresReseeds) {
    DefaultRandom a(42), b(42);
    a.Randomize();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(a.Random(1000000), b.Random(1000000)) << i;
}

} // namespace
} // namespace veska
