// The poem the benchmarks write: sixteen lines of the length the bundled
// poems have.
#pragma once

#include <string>
#include <vector>

namespace veska::bench {

inline const std::vector<std::string> kPoem = {
    "Hush, the moon is low,",      "and the tide will turn;",  "Time is a slow hand",
    "that writes on water.",       "What it wrote, we lost -", "a walk by the bay,",
    "a word to the wind,",         "a lamp in the window;",    "Birds keep their tidy way",
    "home to the pines;",          "Who will count the days",  "that the hills hold?",
    "Each one a thread of light,", "woven and unwoven,",       "Through the hush we wait",
    "till the dawn breaks.",
};

} // namespace veska::bench
