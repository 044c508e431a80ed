// Fonts for tests and benchmarks, built in code: a builder for small exact
// fixtures and a hand-made font of a few letters and pictures.
#pragma once

#include "pline/Plines.h"
#include "render/FontForms.h"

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

// Where a form's letter proper and its marks lie among its points (indices
// into the points given): the letter from `from` to `to`, the marks from
// `marksFrom` to `marksTo` (none when marksFrom > marksTo).
struct FormParts {
    std::int32_t from = 0;
    std::int32_t to = -1; // -1: the last point
    std::int32_t marksFrom = 1;
    std::int32_t marksTo = 0;
};

// Lays out a font polyline: 256 directory entries (all (0, 0) unless set),
// then the stroke data of every entry set with Set, in entry order. With
// Parts or Form given, also the further forms and the table of forms of
// every entry set.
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
    // Where the main form of `entry` (set with Set) has its letter and marks.
    FontBuilder& Parts(std::int32_t entry, FormParts parts) {
        parts_[entry] = parts;
        return *this;
    }
    // A further form of `entry`.
    FontBuilder& Form(std::int32_t entry, FormPlace place, std::vector<Pt> strokes,
                      FormParts parts = {}) {
        forms_.push_back({entry, place, std::move(strokes), parts});
        return *this;
    }
    std::unique_ptr<TPline> Build() const;

private:
    struct Further {
        std::int32_t entry;
        FormPlace place;
        std::vector<Pt> strokes;
        FormParts parts;
    };
    std::map<std::int32_t, std::vector<Pt>> strokes_;
    std::map<std::int32_t, std::pair<double, double>> raw_;
    std::map<std::int32_t, FormParts> parts_;
    std::vector<Further> forms_;
};

// Small Latin letters, a few capitals and signs, with their joins at the base
// line, and two pictures (1: a landscape, 2: a sailing boat).
std::unique_ptr<TPline> MakeHandFont();

} // namespace veska::test
