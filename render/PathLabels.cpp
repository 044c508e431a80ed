#include "render/PathLabels.h"

#include "base/CodePage.h"

namespace veska {

namespace {

// Letters of both alphabets the font writes, and digits.
bool WordByte(unsigned char byte) {
    const char32_t c = Cp1251ToUnicode(byte);
    return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
           (c >= 0x0400 && c <= 0x04FF);
}

bool Joiner(unsigned char byte) {
    return byte == '-' || byte == '\'';
}

} // namespace

const PathUnit* PathLabels::UnitAt(std::int32_t i) const {
    if (Units.empty()) return nullptr;
    if (VertexUnit.empty()) return Units.size() == 1 ? &Units.front() : nullptr;
    if (i < 0 || static_cast<std::size_t>(i) >= VertexUnit.size()) return nullptr;
    const std::int32_t unit = VertexUnit[static_cast<std::size_t>(i)];
    if (unit < 0 || static_cast<std::size_t>(unit) >= Units.size()) return nullptr;
    return &Units[static_cast<std::size_t>(unit)];
}

std::vector<std::int32_t> SplitIntoUnits(const std::string& line, bool firstLine,
                                         std::vector<PathUnit>& units) {
    std::vector<std::int32_t> of(line.size(), -1);
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(line[i]); };
    UnitGap gap = firstLine ? UnitGap::None : UnitGap::Line;
    bool lineHasUnit = false;
    for (std::size_t i = 0; i < line.size();) {
        const unsigned char b = byteAt(i);
        if (b == ' ') {
            if (lineHasUnit) gap = UnitGap::Space;
            ++i;
            continue;
        }
        PathUnit unit;
        unit.Gap = gap;
        std::size_t end = i + 1;
        if (WordByte(b)) {
            unit.Kind = UnitKind::Word;
            while (end < line.size() &&
                   (WordByte(byteAt(end)) ||
                    (Joiner(byteAt(end)) && end + 1 < line.size() && WordByte(byteAt(end + 1)))))
                ++end;
        } else {
            unit.Kind = UnitKind::Mark;
            while (end < line.size() && byteAt(end) == b)
                ++end;
        }
        unit.Text = line.substr(i, end - i);
        for (std::size_t k = i; k < end; ++k)
            of[k] = static_cast<std::int32_t>(units.size());
        units.push_back(std::move(unit));
        lineHasUnit = true;
        gap = UnitGap::None;
        i = end;
    }
    return of;
}

PathLabels PictureLabels() {
    PathLabels labels;
    labels.Units.push_back({UnitKind::Picture, {}, UnitGap::None});
    return labels;
}

} // namespace veska
