#include "settings/PenWidth.h"

#include <algorithm>

namespace veska {

namespace {

constexpr std::int32_t kDefaultFontSize = 25;
constexpr std::int32_t kMostSteps = 10;

// The shaded pen's full widths at the default size, in hairlines: a pointed
// pen swells to three or four times its hairline on a downstroke, and bold
// presses a little harder. Chosen on sheets of both languages at sizes 25 to
// 60 (bench/ink/ink_sheet.py): the swell shows at a glance, and the small
// loops of а, о, ю and в stay open.
constexpr double kPlainFull = 3.5;
constexpr double kBoldFull = 4.25;

} // namespace

std::int32_t PoemPenWidth(std::uint8_t bold, std::int32_t fontSize) {
    const std::int32_t steps = std::clamp(fontSize / kDefaultFontSize, 1, kMostSteps);
    return (std::int32_t{bold} + 1) * steps;
}

ShadedPen PoemShadedPen(std::uint8_t bold, std::int32_t fontSize) {
    ShadedPen pen;
    pen.Hair = PoemPenWidth(0, fontSize);
    const double scale = fontSize < kDefaultFontSize
                             ? std::max(fontSize, 0) / static_cast<double>(kDefaultFontSize)
                             : static_cast<double>(pen.Hair);
    const double full = kPlainFull + bold * (kBoldFull - kPlainFull);
    pen.Full = std::max(full * scale, static_cast<double>(pen.Hair));
    return pen;
}

PagePens PagePensFor(PenKind pen, std::uint8_t bold, std::int32_t fontSize) {
    PagePens pens;
    pens.Width = PoemPenWidth(bold, fontSize);
    if (pen == PenKind::Shaded) {
        const ShadedPen shaded = PoemShadedPen(bold, fontSize);
        pens.Hair = shaded.Hair;
        pens.Full = shaded.Full;
    }
    return pens;
}

} // namespace veska
