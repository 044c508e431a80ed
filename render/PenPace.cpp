#include "render/PenPace.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace veska {

namespace {

// The pen's pace at Speed 1, in pixels per second, before the curves and the
// bell shape it: chosen so that a page takes about as long as with the
// classic pace at the same speed (bench/ink/pen_measure.py reports both).
constexpr double kPixelsPerSecond = 130;

// Curvature is the turn of the path within this many letter sizes either side
// of a point, over the length turned, on the path smoothed by a Gaussian of
// kSmoothing letters (cut off at kSmoothingReach of them).
constexpr double kCurveWindow = 0.12;
constexpr double kSmoothing = 0.2;
constexpr double kSmoothingReach = 2.5;
constexpr std::size_t kSmoothingTerms = 16;
// Curvature (per letter size) that even a straight run counts: the pen's top
// speed is finite.
constexpr double kStraightCurvature = 0.03;
// Beyond this (a cusp, where the pen turns back) the pen goes no slower.
constexpr double kSharpestCurvature = 40;
// The power law's exponent.
constexpr double kPowerLaw = 1.0 / 3.0;

// The bell of a stroke: the pen's speed rises from kTouchSpeed of its peak
// over the stroke's first part and falls to it over its last, each part a
// share of the stroke but at least some of a letter; the fall is the longer,
// as in a lognormal profile.
constexpr double kTouchSpeed = 0.1;
constexpr double kRiseShare = 0.10;
constexpr double kRiseLetters = 0.3;
constexpr double kFallShare = 0.12;
constexpr double kFallLetters = 0.35;

// Lifts at Speed 5 and letters of 25 pixels, in seconds: within a word,
// between words, at a line's end; then the move through the air, growing as
// Fitts' law has it with the distance in letter sizes.
constexpr double kLiftInWord = 0.04;
constexpr double kLiftWord = 0.1;
constexpr double kLiftLine = 0.35;
constexpr double kAirPerBit = 0.03;
constexpr double kReferenceSpeedPerLetter = 5.0 / 25.0;

// A share of the way from 0 to 1 of a smooth ramp.
double Ramp(double share) {
    const double s = std::sin(std::numbers::pi / 2 * std::clamp(share, 0.0, 1.0));
    return s * s;
}

double Distance(TPoint2D a, TPoint2D b) {
    return std::hypot(b.X - a.X, b.Y - a.Y);
}

} // namespace

std::vector<double> ClassicDueTimes(std::int32_t count, std::int64_t stepsPerPause,
                                    std::int64_t pauseLength) {
    std::vector<double> due(static_cast<std::size_t>(std::max(count, 0)), 0.0);
    if (count <= 0) return due;
    // The points paused after, as the drawer takes them: the first point is
    // drawn before any segment; after it, every stepsPerPause + 1 segments.
    double clock = 0;
    std::size_t waiting = 0;
    std::int64_t counter = stepsPerPause;
    for (std::int32_t j = 1; j < count; ++j) {
        if (--counter < 0) {
            counter = stepsPerPause;
            clock += static_cast<double>(pauseLength) + 2;
            for (; waiting <= static_cast<std::size_t>(j); ++waiting)
                due[waiting] = clock;
        }
    }
    for (; waiting < due.size(); ++waiting)
        due[waiting] = clock;
    return due;
}

PaceProfile NaturalProfile(std::span<const TPoint2D> points, double speed, double letter) {
    PaceProfile profile;
    const std::size_t n = points.size();
    profile.Speed.assign(n, 0.0);
    profile.Curvature.assign(n, 0.0);
    if (n == 0) return profile;
    letter = std::max(letter, 1.0);
    speed = speed > 0 ? speed : 1;
    std::vector<double> along(n, 0.0);
    for (std::size_t i = 1; i < n; ++i)
        along[i] = along[i - 1] + Distance(points[i - 1], points[i]);
    const double length = along.back();
    const double window = std::max(kCurveWindow * letter, 1.0);

    // The hand's path is smooth where the font's is a polyline: curvature is
    // measured on the path smoothed over kSmoothing letters (a Gaussian by
    // length), as the turn between a window behind and a window ahead.
    const double sigma = kSmoothing * letter;
    std::vector<TPoint2D> smooth(n);
    std::size_t from = 0;
    std::size_t to = 0;
    for (std::size_t i = 0; i < n; ++i) {
        while (along[i] - along[from] > kSmoothingReach * sigma)
            ++from;
        if (to < i) to = i;
        while (to + 1 < n && along[to + 1] - along[i] <= kSmoothingReach * sigma)
            ++to;
        // Points far denser than a pixel (a line squeezed to fit its page)
        // are sampled: the smoothing costs a bounded number of terms a point.
        const std::size_t stride = std::max<std::size_t>(1, (to - from + 1) / kSmoothingTerms);
        double sx = 0, sy = 0, sw = 0;
        for (std::size_t j = from; j <= to; j += stride) {
            const double d = (along[j] - along[i]) / sigma;
            const double w = std::exp(-0.5 * d * d);
            sx += w * points[j].X;
            sy += w * points[j].Y;
            sw += w;
        }
        smooth[i] = {sx / sw, sy / sw};
    }
    std::size_t back = 0;
    std::size_t ahead = 0;
    std::vector<bool> measured(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        while (back + 1 < i && along[i] - along[back + 1] >= window)
            ++back;
        if (ahead < i) ahead = i;
        while (ahead + 1 < n && along[ahead] - along[i] < window)
            ++ahead;
        const TPoint2D p = smooth[i];
        const double ux = p.X - smooth[back].X, uy = p.Y - smooth[back].Y;
        const double wx = smooth[ahead].X - p.X, wy = smooth[ahead].Y - p.Y;
        const double lu = std::hypot(ux, uy), lw = std::hypot(wx, wy);
        if (lu > 0 && lw > 0) {
            const double turn = std::atan2(std::abs(ux * wy - uy * wx), ux * wx + uy * wy);
            profile.Curvature[i] = turn / ((lu + lw) / 2);
            measured[i] = true;
        }
    }
    // The ends, where the path lies on one side only, take the curvature of
    // the nearest point that has both.
    const auto firstMeasured = std::find(measured.begin(), measured.end(), true);
    if (firstMeasured != measured.end()) {
        const auto first = static_cast<std::size_t>(firstMeasured - measured.begin());
        const auto last = static_cast<std::size_t>(
            measured.rend() - std::find(measured.rbegin(), measured.rend(), true) - 1);
        for (std::size_t i = 0; i < first; ++i)
            profile.Curvature[i] = profile.Curvature[first];
        for (std::size_t i = last + 1; i < n; ++i)
            profile.Curvature[i] = profile.Curvature[last];
    }

    const double rise = std::min(length / 2, std::max(kRiseShare * length, kRiseLetters * letter));
    const double fall = std::min(length / 2, std::max(kFallShare * length, kFallLetters * letter));
    const double top = kPixelsPerSecond * speed;
    const double straight = std::pow(kStraightCurvature + 1, kPowerLaw);
    for (std::size_t i = 0; i < n; ++i) {
        const double k = std::clamp(profile.Curvature[i] * letter, 0.0, kSharpestCurvature);
        const double law = straight * std::pow(k + kStraightCurvature, -kPowerLaw);
        const double bell =
            rise > 0 ? Ramp(along[i] / rise) * Ramp((length - along[i]) / fall) : 1.0;
        profile.Speed[i] = top * law * (kTouchSpeed + (1 - kTouchSpeed) * bell);
    }
    return profile;
}

std::vector<double> NaturalDueTimes(std::span<const TPoint2D> points, double speed, double letter) {
    const PaceProfile profile = NaturalProfile(points, speed, letter);
    std::vector<double> due(points.size(), 0.0);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double v = (profile.Speed[i - 1] + profile.Speed[i]) / 2;
        due[i] = due[i - 1] + Distance(points[i - 1], points[i]) / v * 1e6;
    }
    return due;
}

double NaturalLiftTime(UnitGap gap, bool sameUnit, double distance, double speed, double letter) {
    letter = std::max(letter, 1.0);
    speed = speed > 0 ? speed : 1;
    const double pause = sameUnit                ? kLiftInWord
                         : gap == UnitGap::Space ? kLiftWord
                         : gap == UnitGap::Line  ? kLiftLine
                                                 : kLiftInWord;
    const double air = kAirPerBit * std::log2(1 + std::max(distance, 0.0) / letter);
    return (pause + air) * kReferenceSpeedPerLetter * letter / speed * 1e6;
}

} // namespace veska
