// When the pen reaches each point of its path: the timing of the stroke
// drawer, as pure functions over the points.
//
// Two paces. The classic one cuts a stroke into steps of Speed / 8 pixels and
// pauses a fixed time after every few of them: the pen runs at one even speed.
// The natural one follows what is known of a writing hand. A stroke is one
// movement whose speed rises from a slow start to its peak and falls again
// to a slow end (a bell, as in the kinematic theory's lognormal profiles, the
// fall a little longer than the rise), and within it the pen slows in every
// curve by the two-thirds power law: speed = K * curvature^(-1/3), so straight
// runs are fast and tight turns slow, each turn a dip of its own. The hand's
// path is smooth where the font's polyline has corners, so the curvature is
// that of the path smoothed over a fifth of a letter. Between strokes the pen
// lifts: a short move through the air within a word, a longer one between
// words and a breath at the end of a line.
//
// Lengths are page pixels; `letter` is the letters' size (pixels per font
// unit), which curvature and the bells are measured against, so that the pen
// writes a letter alike at every font size; `speed` is the settings' speed.
// Times are microseconds.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "render/Geometry.h"
#include "render/PathLabels.h"

#include "render/HandKind.h"

namespace veska {

// The classic pace of one stroke of `count` points: after every
// stepsPerPause + 1 segments a pause of pauseLength + 2 microseconds. The due
// time of each point is the end of the pause that follows it (the end of the
// stroke for those after the last pause), from the stroke's start.
std::vector<double> ClassicDueTimes(std::int32_t count, std::int64_t stepsPerPause,
                                    std::int64_t pauseLength);

// The natural pace: the due time of every point of a stroke, from the moment
// the pen touches down at the first one. Rises with the points; equal points
// take no time.
std::vector<double> NaturalDueTimes(std::span<const TPoint2D> points, double speed, double letter);

// The natural pace's speed along a stroke, in pixels per second: at every
// point, and the curvature it was measured with (1 / pixels).
struct PaceProfile {
    std::vector<double> Speed;
    std::vector<double> Curvature;
};
PaceProfile NaturalProfile(std::span<const TPoint2D> points, double speed, double letter);

// The time the pen spends lifted before a stroke that comes by `gap`,
// `distance` pixels from where the last one ended. `sameUnit`: the two
// strokes belong to one word (a letter's second stroke, a capital written
// apart).
double NaturalLiftTime(UnitGap gap, bool sameUnit, double distance, double speed, double letter);

} // namespace veska
