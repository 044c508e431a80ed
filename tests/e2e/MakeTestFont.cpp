// Writes a small font in the saver's layout for the end-to-end tests: every
// printable code gets a simple zigzag glyph whose shape depends on the code,
// and the first entries hold two large pictures (a framed cross and a
// house), so that a page shows both kinds of strokes clearly.
//   make-test-font OUT.fon
#include <cstdio>
#include <exception>
#include <vector>

#include "pline/Plines.h"
#include "pline/Streams.h"

namespace {

struct Point {
    double x;
    double y;
};

using Shape = std::vector<std::vector<Point>>; // strokes of points

void AddShape(veska::TPline& font, int entry, const Shape& shape) {
    const int first = font.Count();
    for (std::size_t s = 0; s < shape.size(); ++s) {
        if (s > 0) font.AddValues({-1.0, -1.0});
        for (const Point& p : shape[s])
            font.AddValues({p.x, p.y});
    }
    const double dir[2] = {static_cast<double>(first), static_cast<double>(font.Count() - 1)};
    font.SetVertex(entry, dir);
}

Shape Glyph(int code) {
    // Two to four teeth, each a little taller or lower by the code.
    const int teeth = 2 + code % 3;
    const double height = 0.5 + 0.1 * (code % 4);
    std::vector<Point> stroke;
    for (int i = 0; i <= teeth; ++i) {
        stroke.push_back({0.15 * i, (i % 2 == 1) ? height : 0.0});
    }
    return {stroke};
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-test-font OUT.fon\n");
        return 2;
    }
    try {
        veska::TPline font(2);
        for (int i = 0; i < 256; ++i)
            font.AddValues({0.0, 0.0});
        AddShape(
            font, 1,
            {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, {{0, 0}, {10, 10}}, {{0, 10}, {10, 0}}});
        AddShape(
            font, 2,
            {{{0, 0}, {8, 0}, {8, 6}, {4, 10}, {0, 6}, {0, 0}}, {{3, 0}, {3, 3}, {5, 3}, {5, 0}}});
        for (int code = 33; code < 256; ++code)
            AddShape(font, code, Glyph(code));
        veska::TFileStream out(argv[1], veska::TFileMode::Create);
        font.SaveToStream(out);
        out.Close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make-test-font: %s\n", e.what());
        return 1;
    }
    return 0;
}
