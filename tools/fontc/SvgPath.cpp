#include "tools/fontc/SvgPath.h"

#include "base/Errors.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace veska::fontc {
namespace {

double DistanceToLine(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::hypot(dx, dy);
    if (len < 1e-12) return std::hypot(p.x - a.x, p.y - a.y);
    return std::fabs(dx * (a.y - p.y) - (a.x - p.x) * dy) / len;
}

Point Mid(Point a, Point b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// de Casteljau halving until the control points lie within `flatness` of
// the chord: the curve lies within their hull, so within it too.
void FlattenCubic(Point p0, Point p1, Point p2, Point p3, double flatness, int depth,
                  SvgStroke& out) {
    const bool flat = std::max(DistanceToLine(p1, p0, p3), DistanceToLine(p2, p0, p3)) <= flatness;
    if (flat || depth >= 16) {
        out.push_back(p3);
        return;
    }
    const Point a = Mid(p0, p1), b = Mid(p1, p2), c = Mid(p2, p3);
    const Point d = Mid(a, b), e = Mid(b, c), m = Mid(d, e);
    FlattenCubic(p0, a, d, m, flatness, depth + 1, out);
    FlattenCubic(m, e, c, p3, flatness, depth + 1, out);
}

class PathReader {
public:
    PathReader(std::string_view data, double flatness) : data_(data), flatness_(flatness) {}

    std::vector<SvgStroke> Read() {
        char command = 0;
        SkipSeparators();
        while (at_ < data_.size()) {
            const char c = data_[at_];
            if (std::isalpha(static_cast<unsigned char>(c))) {
                if (command == 0 && c != 'M' && c != 'm')
                    Fail("the path must begin with a moveto (M or m)");
                command = c;
                commandAt_ = at_;
                ++at_;
            } else if (command == 0) {
                Fail("the path must begin with a moveto (M or m)");
            } else if (command == 'Z' || command == 'z') {
                Fail("a number after a closepath");
            }
            // After a moveto, further pairs of numbers are linetos.
            Run(command);
            if (command == 'M') command = 'L';
            if (command == 'm') command = 'l';
            SkipSeparators();
        }
        EndStroke();
        return std::move(strokes_);
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw Exception("path data at character " + std::to_string(at_ + 1) + ": " + what);
    }

    void SkipSeparators() {
        while (at_ < data_.size() &&
               (std::isspace(static_cast<unsigned char>(data_[at_])) || data_[at_] == ','))
            ++at_;
    }

    double Number() {
        SkipSeparators();
        std::size_t start = at_;
        if (at_ < data_.size() && (data_[at_] == '+' || data_[at_] == '-')) ++at_;
        const std::size_t digitsFrom = at_;
        bool dot = false;
        while (at_ < data_.size() && (std::isdigit(static_cast<unsigned char>(data_[at_])) ||
                                      (!dot && data_[at_] == '.'))) {
            dot = dot || data_[at_] == '.';
            ++at_;
        }
        if (at_ == digitsFrom || (at_ == digitsFrom + 1 && data_[digitsFrom] == '.')) {
            at_ = start;
            Fail(std::string("the command \"") + data_[commandAt_] + "\" expects a number here");
        }
        if (at_ < data_.size() && (data_[at_] == 'e' || data_[at_] == 'E')) {
            std::size_t e = at_ + 1;
            if (e < data_.size() && (data_[e] == '+' || data_[e] == '-')) ++e;
            if (e < data_.size() && std::isdigit(static_cast<unsigned char>(data_[e]))) {
                at_ = e;
                while (at_ < data_.size() && std::isdigit(static_cast<unsigned char>(data_[at_])))
                    ++at_;
            }
        }
        // from_chars takes no leading '+'.
        if (data_[start] == '+') ++start;
        double value = 0;
        const auto [end, ec] = std::from_chars(data_.data() + start, data_.data() + at_, value);
        if (ec != std::errc() || end != data_.data() + at_ || !std::isfinite(value)) {
            at_ = start;
            Fail("a number out of range");
        }
        return value;
    }

    Point PointArg(bool relative) {
        const double x = Number();
        const double y = Number();
        return relative ? Point{current_.x + x, current_.y + y} : Point{x, y};
    }

    void EndStroke() {
        if (!stroke_.empty()) strokes_.push_back(std::move(stroke_));
        stroke_.clear();
    }

    void LineTo(Point p) {
        if (stroke_.empty()) stroke_.push_back(current_);
        if (p.x != stroke_.back().x || p.y != stroke_.back().y) stroke_.push_back(p);
        current_ = p;
    }

    void CubicTo(Point c1, Point c2, Point p) {
        if (stroke_.empty()) stroke_.push_back(current_);
        SvgStroke pts;
        FlattenCubic(current_, c1, c2, p, flatness_, 0, pts);
        for (Point q : pts)
            if (q.x != stroke_.back().x || q.y != stroke_.back().y) stroke_.push_back(q);
        current_ = p;
        lastCubic_ = c2;
    }

    // One command with its arguments, once.
    void Run(char command) {
        const bool rel = std::islower(static_cast<unsigned char>(command)) != 0;
        const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
        const Point before = current_;
        bool cubic = false, quadratic = false;
        switch (kind) {
        case 'M':
            EndStroke();
            current_ = PointArg(rel);
            start_ = current_;
            stroke_.push_back(current_);
            break;
        case 'L':
            LineTo(PointArg(rel));
            break;
        case 'H': {
            const double x = Number();
            LineTo({rel ? current_.x + x : x, current_.y});
            break;
        }
        case 'V': {
            const double y = Number();
            LineTo({current_.x, rel ? current_.y + y : y});
            break;
        }
        case 'C': {
            const Point c1 = PointArg(rel);
            const Point c2 = PointArg(rel);
            CubicTo(c1, c2, PointArg(rel));
            cubic = true;
            break;
        }
        case 'S': {
            // The first control point mirrors the last one of a cubic before.
            const Point c1 = lastWasCubic_
                                 ? Point{2 * before.x - lastCubic_.x, 2 * before.y - lastCubic_.y}
                                 : before;
            const Point c2 = PointArg(rel);
            CubicTo(c1, c2, PointArg(rel));
            cubic = true;
            break;
        }
        case 'Q':
        case 'T': {
            const Point q = kind == 'Q' ? PointArg(rel)
                            : lastWasQuadratic_
                                ? Point{2 * before.x - lastQuad_.x, 2 * before.y - lastQuad_.y}
                                : before;
            const Point p = PointArg(rel);
            // A quadratic is the cubic whose control points lie two thirds
            // of the way to its one.
            CubicTo({before.x + 2 * (q.x - before.x) / 3, before.y + 2 * (q.y - before.y) / 3},
                    {p.x + 2 * (q.x - p.x) / 3, p.y + 2 * (q.y - p.y) / 3}, p);
            lastQuad_ = q;
            quadratic = true;
            break;
        }
        case 'Z':
            if (!stroke_.empty()) LineTo(start_);
            current_ = start_;
            // A path that draws on after a closepath starts a new stroke
            // there (LineTo and CubicTo begin it at the current point).
            EndStroke();
            break;
        case 'A':
            at_ = commandAt_;
            Fail("elliptical arcs (A, a) are not supported; convert them to curves");
        default:
            at_ = commandAt_;
            Fail(std::string("unknown path command \"") + command + "\"");
        }
        lastWasCubic_ = cubic;
        lastWasQuadratic_ = quadratic;
    }

    std::string_view data_;
    double flatness_;
    std::size_t at_ = 0;
    std::size_t commandAt_ = 0;
    Point current_{}, start_{}, lastCubic_{}, lastQuad_{};
    bool lastWasCubic_ = false, lastWasQuadratic_ = false;
    SvgStroke stroke_;
    std::vector<SvgStroke> strokes_;
};

} // namespace

std::vector<SvgStroke> ParseSvgPath(std::string_view data, double flatness) {
    return PathReader(data, flatness).Read();
}

} // namespace veska::fontc
