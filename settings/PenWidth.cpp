#include "settings/PenWidth.h"

#include <algorithm>

namespace veska {

namespace {

constexpr std::int32_t kDefaultFontSize = 25;
constexpr std::int32_t kMostSteps = 10;

} // namespace

std::int32_t PoemPenWidth(std::uint8_t bold, std::int32_t fontSize) {
    const std::int32_t steps = std::clamp(fontSize / kDefaultFontSize, 1, kMostSteps);
    return (std::int32_t{bold} + 1) * steps;
}

} // namespace veska
