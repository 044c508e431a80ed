#include "render/LetterShape.h"

#include "render/Font.h"
#include "render/Vertex.h"

#include <algorithm>
#include <cstdint>

namespace veska {

namespace {

// Splits the vertices from `first` to `last` at the pen lifts.
std::vector<StrokePoints> StrokesOf(const TPline& font, std::int64_t first, std::int64_t last,
                                    std::int64_t bodyFrom, std::int64_t bodyTo,
                                    std::size_t* leadStroke, std::size_t* leadAt,
                                    std::size_t* exitStroke, std::size_t* exitAt) {
    std::vector<StrokePoints> strokes;
    StrokePoints current;
    for (std::int64_t k = first; k <= last; ++k) {
        const TPoint2D p = VertexPoint(font, static_cast<std::int32_t>(k));
        if (IsFontLift(p.Y)) {
            if (!current.empty()) strokes.push_back(std::move(current));
            current.clear();
            continue;
        }
        if (k == bodyFrom && leadStroke != nullptr) {
            *leadStroke = strokes.size();
            *leadAt = current.size();
        }
        if (k == bodyTo && exitStroke != nullptr) {
            *exitStroke = strokes.size();
            *exitAt = current.size();
        }
        current.push_back(p);
    }
    if (!current.empty()) strokes.push_back(std::move(current));
    return strokes;
}

double Length(TPoint2D a, TPoint2D b) {
    return PointDistance(a, b);
}

TPoint2D Between(TPoint2D a, TPoint2D b, double t) {
    return {a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y)};
}

} // namespace

LetterShape ShapeOfForm(const TPline& font, const GlyphForm& form) {
    LetterShape s;
    const bool marks = form.MarksFrom <= form.MarksTo;
    const std::int64_t bodyLast = marks ? std::int64_t{form.MarksFrom} - 1 : form.Last;
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t leadStroke = kNone, leadAt = 0, exitStroke = kNone, exitAt = 0;
    s.Strokes = StrokesOf(font, form.First, bodyLast, form.BodyFrom, form.BodyTo, &leadStroke,
                          &leadAt, &exitStroke, &exitAt);
    if (marks)
        s.Marks = StrokesOf(font, form.MarksFrom, form.MarksTo, -1, -1, nullptr, nullptr, nullptr,
                            nullptr);
    if (form.First <= form.Last) {
        s.LiftBefore = IsFontLift(VertexPoint(font, form.First).Y);
        s.LiftAfter = IsFontLift(VertexPoint(font, form.Last).Y);
    }
    if (!s.Strokes.empty()) {
        s.LeadEnd = leadStroke == 0 ? leadAt : 0;
        const std::size_t lastStroke = s.Strokes.size() - 1;
        s.ExitFrom = exitStroke == lastStroke ? exitAt : s.Strokes.back().size() - 1;
    }
    bool any = false;
    double left = 0, right = 0;
    for (const auto* group : {&s.Strokes, &s.Marks})
        for (const StrokePoints& stroke : *group)
            for (const TPoint2D p : stroke) {
                left = std::min(left, p.X);
                right = any ? std::max(right, p.X) : p.X;
                any = true;
            }
    s.Left = left;
    s.Right = right;
    return s;
}

LetterShape MissingGlyphShape() {
    LetterShape s;
    s.Strokes = {{{0.5, 0}}};
    s.LiftBefore = s.LiftAfter = true;
    s.Right = 0.5;
    return s;
}

StrokeCut CutBack(const StrokePoints& stroke, std::size_t to, double length) {
    double left = length;
    for (std::size_t k = to; k > 0; --k) {
        const double seg = Length(stroke[k - 1], stroke[k]);
        if (seg >= left && seg > 0) return {k, Between(stroke[k], stroke[k - 1], left / seg)};
        left -= seg;
    }
    return {1, stroke.front()};
}

StrokeCut CutOn(const StrokePoints& stroke, std::size_t from, double length) {
    double left = length;
    for (std::size_t k = from; k + 1 < stroke.size(); ++k) {
        const double seg = Length(stroke[k], stroke[k + 1]);
        if (seg >= left && seg > 0) return {k, Between(stroke[k], stroke[k + 1], left / seg)};
        left -= seg;
    }
    return {stroke.size() - 1, stroke.back()};
}

} // namespace veska
