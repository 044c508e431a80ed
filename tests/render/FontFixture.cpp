#include "tests/render/FontFixture.h"

#include <cmath>
#include <numbers>

namespace veska::test {

std::unique_ptr<TPline> FontBuilder::Build() const {
    auto font = std::make_unique<TPline>(2);
    for (std::int32_t i = 0; i < 256; ++i)
        font->AddValues({0.0, 0.0});
    for (const auto& [entry, points] : strokes_) {
        const double first = font->Count();
        for (const Pt& p : points)
            font->AddValues({p.X, p.Y});
        const double e[2] = {first, font->Count() - 1.0};
        font->SetVertex(entry, e);
    }
    for (const auto& [entry, indices] : raw_) {
        const double e[2] = {indices.first, indices.second};
        font->SetVertex(entry, e);
    }
    if (parts_.empty() && forms_.empty()) return font;
    const auto record = [](std::int32_t code, FormPlace place, std::int32_t first,
                           std::int32_t count, const FormParts& parts) {
        const std::int32_t to = parts.to < 0 ? count - 1 : parts.to;
        return GlyphForm{code,
                         place,
                         first,
                         first + count - 1,
                         first + parts.from,
                         first + to,
                         first + parts.marksFrom,
                         first + parts.marksTo};
    };
    std::vector<GlyphForm> table;
    for (const auto& [entry, points] : strokes_) {
        const double* e = font->GetVertex(entry);
        const auto it = parts_.find(entry);
        table.push_back(record(entry, FormPlace::Main, static_cast<std::int32_t>(e[0]),
                               static_cast<std::int32_t>(points.size()),
                               it != parts_.end() ? it->second : FormParts{}));
        for (const Further& f : forms_) {
            if (f.entry != entry) continue;
            const std::int32_t first = font->Count();
            for (const Pt& p : f.strokes)
                font->AddValues({p.X, p.Y});
            table.push_back(record(entry, f.place, first,
                                   static_cast<std::int32_t>(f.strokes.size()), f.parts));
        }
    }
    const std::int32_t start = font->Count();
    for (const TPoint2D v : EncodeFormTable(table, start))
        font->AddValues({v.X, v.Y});
    return font;
}

namespace {

using Points = std::vector<Pt>;

// Points of an ellipse about (cx, cy) from angle a0 to a1 (degrees,
// counter-clockwise with y upwards), both ends included.
Points Arc(double cx, double cy, double rx, double ry, double a0, double a1, int steps) {
    Points points;
    for (int i = 0; i <= steps; ++i) {
        const double a = (a0 + (a1 - a0) * i / steps) * std::numbers::pi / 180;
        points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return points;
}

Points Join(std::initializer_list<Points> parts) {
    Points all;
    for (const Points& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

} // namespace

std::unique_ptr<TPline> MakeHandFont() {
    FontBuilder b;
    // Small letters: enter at the left near the base line, leave at the right
    // near the base line, so that words join into one stroke.
    b.Set('a', Join({{{0, 0.08}, {0.18, 0.3}},
                     Arc(0.24, 0.22, 0.14, 0.19, 40, 390, 14),
                     {{0.38, 0.42}, {0.38, 0.1}, {0.43, 0.02}, {0.52, 0.08}}}));
    b.Set(
        'c',
        Join({{{0, 0.08}, {0.16, 0.3}}, Arc(0.25, 0.22, 0.15, 0.2, 50, 300, 12), {{0.45, 0.07}}}));
    b.Set('d', Join({{{0, 0.08}, {0.18, 0.3}},
                     Arc(0.24, 0.22, 0.14, 0.19, 40, 390, 14),
                     {{0.39, 0.85}, {0.38, 0.1}, {0.43, 0.02}, {0.52, 0.08}}}));
    b.Set('e',
          Join({{{0, 0.1}, {0.3, 0.26}}, Arc(0.2, 0.27, 0.12, 0.15, 20, 300, 12), {{0.42, 0.07}}}));
    b.Set('h', Join({{{0, 0.08},
                      {0.18, 0.5},
                      {0.26, 0.78},
                      {0.22, 0.86},
                      {0.14, 0.78},
                      {0.1, 0.02},
                      {0.14, 0.24}},
                     Arc(0.25, 0.26, 0.11, 0.16, 160, 0, 8),
                     {{0.37, 0.1}, {0.42, 0.02}, {0.5, 0.08}}}));
    b.Set('i', {{0, 0.08},
                {0.1, 0.3},
                {0.14, 0.45},
                {0.12, 0.1},
                {0.17, 0.02},
                {0.25, 0.08},
                kLift,
                {0.14, 0.62},
                {0.15, 0.64},
                kLift});
    b.Set('l', Join({{{0, 0.08},
                      {0.2, 0.5},
                      {0.28, 0.78},
                      {0.23, 0.87},
                      {0.15, 0.78},
                      {0.12, 0.1},
                      {0.17, 0.02},
                      {0.27, 0.08}}}));
    b.Set('m', Join({{{0, 0.06}, {0.08, 0.42}, {0.07, 0.02}, {0.09, 0.24}},
                     Arc(0.17, 0.26, 0.08, 0.16, 160, 0, 6),
                     {{0.25, 0.02}, {0.26, 0.24}},
                     Arc(0.34, 0.26, 0.08, 0.16, 160, 0, 6),
                     {{0.42, 0.1}, {0.46, 0.02}, {0.53, 0.08}}}));
    b.Set('n', Join({{{0, 0.06}, {0.08, 0.42}, {0.07, 0.02}, {0.09, 0.24}},
                     Arc(0.19, 0.26, 0.1, 0.16, 160, 0, 7),
                     {{0.29, 0.1}, {0.34, 0.02}, {0.42, 0.08}}}));
    b.Set('o', Join({{{0, 0.08}, {0.12, 0.3}},
                     Arc(0.22, 0.22, 0.13, 0.2, 120, 480, 18),
                     {{0.3, 0.38}, {0.42, 0.36}}}));
    b.Set('r', {{0, 0.06},
                {0.1, 0.42},
                {0.16, 0.36},
                {0.2, 0.4},
                {0.16, 0.2},
                {0.18, 0.04},
                {0.28, 0.08}});
    b.Set('s', Join({{{0, 0.06}, {0.2, 0.44}},
                     Arc(0.2, 0.14, 0.1, 0.12, 80, -150, 10),
                     {{0.22, 0.04}, {0.32, 0.08}}}));
    b.Set('t', {{0, 0.08},
                {0.12, 0.4},
                {0.18, 0.75},
                {0.14, 0.1},
                {0.19, 0.02},
                {0.28, 0.08},
                kLift,
                {0.04, 0.45},
                {0.3, 0.47},
                kLift});
    b.Set('u', {{0, 0.08},
                {0.08, 0.42},
                {0.07, 0.1},
                {0.13, 0.02},
                {0.22, 0.06},
                {0.3, 0.2},
                {0.32, 0.44},
                {0.31, 0.1},
                {0.36, 0.02},
                {0.44, 0.08}});
    b.Set('w', {{0, 0.08},
                {0.08, 0.42},
                {0.08, 0.1},
                {0.14, 0.02},
                {0.2, 0.1},
                {0.23, 0.3},
                {0.26, 0.1},
                {0.32, 0.02},
                {0.38, 0.14},
                {0.4, 0.42},
                {0.36, 0.38},
                {0.48, 0.4}});
    b.Set('y', {{0, 0.08},
                {0.08, 0.42},
                {0.07, 0.1},
                {0.13, 0.02},
                {0.22, 0.06},
                {0.3, 0.2},
                {0.32, 0.44},
                {0.31, -0.12},
                {0.24, -0.3},
                {0.14, -0.26},
                {0.2, -0.08},
                {0.36, 0.02},
                {0.44, 0.08}});
    b.Set('b', {{0, 0.08},
                {0.2, 0.5},
                {0.28, 0.78},
                {0.23, 0.87},
                {0.15, 0.78},
                {0.12, 0.05},
                {0.22, 0.02},
                {0.32, 0.12},
                {0.32, 0.28},
                {0.22, 0.38},
                {0.13, 0.3},
                {0.25, 0.32},
                {0.38, 0.36}});
    b.Set('f', {{0, 0.08},
                {0.2, 0.5},
                {0.28, 0.8},
                {0.22, 0.87},
                {0.15, 0.78},
                {0.13, -0.3},
                {0.06, -0.26},
                {0.14, 0.0},
                {0.28, 0.06}});
    b.Set('g', Join({{{0, 0.08}, {0.18, 0.3}},
                     Arc(0.24, 0.22, 0.14, 0.19, 40, 390, 14),
                     {{0.38, 0.42},
                      {0.38, -0.2},
                      {0.3, -0.32},
                      {0.16, -0.26},
                      {0.24, -0.1},
                      {0.4, 0.02},
                      {0.5, 0.08}}}));
    b.Set('k', {{0, 0.08},
                {0.18, 0.5},
                {0.26, 0.78},
                {0.22, 0.86},
                {0.14, 0.78},
                {0.1, 0.02},
                {0.12, 0.2},
                {0.26, 0.38},
                {0.34, 0.34},
                {0.26, 0.24},
                {0.14, 0.2},
                {0.3, 0.04},
                {0.4, 0.08}});
    b.Set('p', {{0, 0.06},
                {0.1, 0.44},
                {0.1, -0.32},
                {0.11, 0.3},
                {0.2, 0.42},
                {0.3, 0.36},
                {0.32, 0.16},
                {0.22, 0.04},
                {0.12, 0.1},
                {0.3, 0.06},
                {0.4, 0.08}});
    b.Set('v', {{0, 0.08}, {0.08, 0.42}, {0.15, 0.02}, {0.26, 0.42}, {0.22, 0.38}, {0.36, 0.4}});
    // Capitals and signs stand alone.
    b.Set('A', {{0, 0}, {0.28, 0.82}, {0.56, 0}, kLift, {0.12, 0.34}, {0.46, 0.34}});
    b.Set('B', Join({{{0.05, 0}, {0.05, 0.82}},
                     Arc(0.05, 0.62, 0.32, 0.2, 90, -90, 8),
                     Arc(0.05, 0.21, 0.38, 0.21, 90, -90, 8)}));
    b.Set(
        'H',
        {{0, 0}, {0.02, 0.82}, kLift, {0.45, 0}, {0.47, 0.82}, kLift, {0.01, 0.42}, {0.46, 0.44}});
    b.Set('T', {{0, 0.8}, {0.55, 0.82}, kLift, {0.28, 0.81}, {0.27, 0}});
    b.Set('W', {{0, 0.82}, {0.16, 0}, {0.32, 0.6}, {0.48, 0}, {0.64, 0.82}});
    b.Set('.', {{0.04, 0}, {0.06, 0.02}});
    b.Set(',', {{0.06, 0.04}, {0.02, -0.14}});
    b.Set('!', {{0.06, 0.82}, {0.05, 0.22}, kLift, {0.05, 0.02}, {0.06, 0.03}});
    b.Set('-', {{0.02, 0.3}, {0.3, 0.31}});
    b.Set(';', {{0.05, 0.3}, {0.06, 0.32}, kLift, {0.06, 0.04}, {0.02, -0.14}});
    b.Set(':', {{0.05, 0.3}, {0.06, 0.32}, kLift, {0.05, 0.0}, {0.06, 0.02}});
    b.Set('?', Join({Arc(0.2, 0.66, 0.16, 0.16, 160, -60, 10),
                     {{0.2, 0.36}, {0.2, 0.22}, kLift, {0.2, 0.02}, {0.21, 0.03}}}));
    // Picture 1: hills under a sun, and a house.
    b.Set(1, Join({{{0, 20}, {20, 35}, {45, 25}, {70, 40}, {100, 22}, kLift},
                   Arc(78, 72, 10, 10, 0, 360, 24),
                   {kLift,
                    {15, 28},
                    {15, 48},
                    {30, 48},
                    {30, 29},
                    kLift,
                    {12, 46},
                    {22.5, 58},
                    {33, 46}}}));
    // Picture 2: a sailing boat on waves.
    b.Set(2, Join({{{5, 20},
                    {55, 20},
                    {48, 10},
                    {12, 10},
                    {5, 20},
                    kLift,
                    {30, 22},
                    {30, 80},
                    {52, 26},
                    {30, 26},
                    kLift},
                   Arc(10, 5, 6, 3, 180, 360, 6),
                   Arc(22, 5, 6, 3, 180, 360, 6),
                   Arc(34, 5, 6, 3, 180, 360, 6),
                   Arc(46, 5, 6, 3, 180, 360, 6)}));
    return b.Build();
}

} // namespace veska::test
