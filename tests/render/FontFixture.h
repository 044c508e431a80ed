// Fonts for tests and benchmarks, built in code: a builder for small exact
// fixtures and a hand-made font of a few letters and pictures.
#pragma once

#include "pline/Plines.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace veska::test {

struct Pt {
    double X;
    double Y;
};

// A pen lift inside a glyph or picture.
inline constexpr Pt kLift{-1, -1};

// Lays out a font polyline: 256 directory entries (all (0, 0) unless set),
// then the stroke data of every entry set with Set, in entry order.
class FontBuilder {
public:
    FontBuilder& Set(std::int32_t entry, std::vector<Pt> strokes) {
        strokes_[entry] = std::move(strokes);
        return *this;
    }
    // A directory entry with explicit first and last indices.
    FontBuilder& SetRaw(std::int32_t entry, double first, double last) {
        raw_[entry] = {first, last};
        return *this;
    }
    std::unique_ptr<TPline> Build() const;

private:
    std::map<std::int32_t, std::vector<Pt>> strokes_;
    std::map<std::int32_t, std::pair<double, double>> raw_;
};

// Small Latin letters, a few capitals and signs, with their joins at the base
// line, and two pictures (1: a landscape, 2: a sailing boat).
std::unique_ptr<TPline> MakeHandFont();

} // namespace veska::test
