#include "tools/fontc/Flatten.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace veska::fontc {
namespace {

Point Lerp(Point a, Point b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

double Distance(Point a, Point b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

double DistanceToChord(Point p, Point a, Point b) {
    double len = Distance(a, b);
    if (len < 1e-12) return Distance(p, a);
    return std::fabs((b.x - a.x) * (a.y - p.y) - (a.x - p.x) * (b.y - a.y)) / len;
}

// One segment of a centripetal Catmull-Rom spline from p1 to p2. The
// centripetal knots keep the curve from looping or overshooting where control
// points are unevenly spaced.
class Segment {
public:
    Segment(Point p0, Point p1, Point p2, Point p3) : p_{p0, p1, p2, p3} {
        t_[0] = 0;
        for (int i = 1; i < 4; ++i)
            t_[i] = t_[i - 1] + std::max(std::sqrt(Distance(p_[i - 1], p_[i])), 1e-9);
    }

    // The point at u in [0, 1] between p1 and p2 (Barry and Goldman's pyramid).
    Point At(double u) const {
        const double t = t_[1] + (t_[2] - t_[1]) * u;
        auto mix = [&](Point a, Point b, double ta, double tb) {
            return Lerp(a, b, (t - ta) / (tb - ta));
        };
        Point a1 = mix(p_[0], p_[1], t_[0], t_[1]);
        Point a2 = mix(p_[1], p_[2], t_[1], t_[2]);
        Point a3 = mix(p_[2], p_[3], t_[2], t_[3]);
        Point b1 = mix(a1, a2, t_[0], t_[2]);
        Point b2 = mix(a2, a3, t_[1], t_[3]);
        return mix(b1, b2, t_[1], t_[2]);
    }

private:
    Point p_[4];
    double t_[4];
};

void Subdivide(const Segment& seg, double ua, Point pa, double ub, Point pb, int depth,
               double flatness, std::vector<Point>& out) {
    const double um = (ua + ub) / 2;
    const Point pm = seg.At(um);
    const bool flat =
        DistanceToChord(pm, pa, pb) <= flatness && Distance(pa, pb) <= kLongestSegment;
    // Two levels at least, so that an S-bend whose middle lies on the chord
    // is not taken for a straight line.
    if (depth >= 12 || (depth >= 2 && flat)) {
        out.push_back(pb);
        return;
    }
    Subdivide(seg, ua, pa, um, pm, depth + 1, flatness, out);
    Subdivide(seg, um, pm, ub, pb, depth + 1, flatness, out);
}

// A smooth curve through every point of `pts` (no corners inside). `ends`
// receives the index in `out` of each of the points.
void FlattenSmoothRun(const std::vector<Point>& pts, double flatness, std::vector<Point>& out,
                      std::vector<std::size_t>& ends) {
    const std::size_t n = pts.size();
    if (out.empty()) out.push_back(pts.front());
    ends = {out.size() - 1};
    if (n == 2) {
        out.push_back(pts[1]);
        ends.push_back(out.size() - 1);
        return;
    }
    auto at = [&](std::ptrdiff_t i) -> Point {
        // Mirrored phantom points give the ends a natural direction.
        if (i < 0) return {2 * pts[0].x - pts[1].x, 2 * pts[0].y - pts[1].y};
        if (i >= static_cast<std::ptrdiff_t>(n))
            return {2 * pts[n - 1].x - pts[n - 2].x, 2 * pts[n - 1].y - pts[n - 2].y};
        return pts[static_cast<std::size_t>(i)];
    };
    for (std::size_t i = 0; i + 1 < n; ++i) {
        auto k = static_cast<std::ptrdiff_t>(i);
        Segment seg(at(k - 1), at(k), at(k + 1), at(k + 2));
        Subdivide(seg, 0, pts[i], 1, pts[i + 1], 0, flatness, out);
        ends.push_back(out.size() - 1);
    }
}

std::vector<Point> FlattenCurve(const std::vector<ControlPoint>& cps, double units, double flatness,
                                std::vector<std::size_t>* at) {
    // Repeated points carry no direction; a corner mark on either survives.
    std::vector<ControlPoint> clean;
    std::vector<std::size_t> cleanOf; // for each control point, its point in clean
    for (const ControlPoint& cp : cps) {
        if (!clean.empty() && clean.back().x == cp.x && clean.back().y == cp.y)
            clean.back().corner = clean.back().corner || cp.corner;
        else
            clean.push_back(cp);
        cleanOf.push_back(clean.size() - 1);
    }
    std::vector<Point> out;
    std::vector<std::size_t> outOf(clean.size(), 0); // for each clean point, its point in out
    if (clean.size() == 1) {
        out.push_back({clean[0].x / units, clean[0].y / units});
    } else {
        std::vector<Point> run;
        for (std::size_t i = 0; i < clean.size(); ++i) {
            run.push_back({clean[i].x / units, clean[i].y / units});
            bool last = i + 1 == clean.size();
            if ((clean[i].corner && run.size() > 1) || last) {
                std::vector<std::size_t> ends;
                FlattenSmoothRun(run, flatness, out, ends);
                for (std::size_t k = 0; k < run.size(); ++k)
                    outOf[i + 1 - run.size() + k] = ends[k];
                run = {run.back()};
            }
        }
    }
    if (at != nullptr) {
        at->clear();
        for (std::size_t c : cleanOf)
            at->push_back(outOf[c]);
    }
    return out;
}

// A turn around the edge and smaller ones inside it: even a thin pen fills the
// dot instead of leaving a ring with a hole.
std::vector<Point> Dot(ControlPoint centre, double units) {
    constexpr int kSides = 8;
    std::vector<Point> out;
    for (const double radius : {kDotRadius, kDotRadius * 0.65, kDotRadius * 0.3}) {
        for (int i = 0; i <= kSides; ++i) {
            double a = 2 * std::numbers::pi * i / kSides;
            out.push_back(
                {centre.x / units + radius * std::cos(a), centre.y / units + radius * std::sin(a)});
        }
    }
    return out;
}

} // namespace

std::vector<Point> FlattenStroke(const StrokeSource& stroke, double units, double flatness,
                                 std::vector<std::size_t>* at) {
    switch (stroke.kind) {
    case StrokeKind::Curve:
        return FlattenCurve(stroke.points, units, flatness, at);
    case StrokeKind::Dot:
        if (at != nullptr) *at = {0};
        return Dot(stroke.points.front(), units);
    case StrokeKind::Line:
    case StrokeKind::Exit:
    case StrokeKind::Entry:
        break;
    }
    std::vector<Point> out;
    if (at != nullptr) at->clear();
    for (const ControlPoint& cp : stroke.points) {
        if (at != nullptr) at->push_back(out.size());
        out.push_back({cp.x / units, cp.y / units});
    }
    return out;
}

} // namespace veska::fontc
