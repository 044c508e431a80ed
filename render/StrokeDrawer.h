// Draws a finished pen path the way a pen would: stroke after stroke, each
// cut into short steps, with pauses in which the host processes its events
// and may ask to stop.
#pragma once

#include "pline/Plines.h"
#include "ports/Canvas.h"
#include "render/Pacer.h"

#include <cstdint>
#include <vector>

namespace veska {

// A pen path is a polyline of dimension 3: x and y in page pixels (y grows
// downwards) and a pen value that, rounded, means pen down when 1 or more.
// The last vertex is never visited, so every path ends with a lift.
class StrokeDrawer {
public:
    StrokeDrawer(Canvas& canvas, Pacer& pacer) : canvas_(canvas), pacer_(pacer) {}

    // Walks the path in steps of at most speed / 8 pixels, drawing each
    // stroke with DrawStroke. Returns when the path is done or a stop has been
    // requested. A speed that is not positive counts as 1.
    void DrawPenPath(const TPline& path, double speed);

    // Draws one stroke (dimension 2, page pixels) with the canvas's current
    // pen, pausing after every StepsPerPause + 1 segments for PauseLength + 2
    // pump runs. Returns early when a stop is requested and confirmed.
    void DrawStroke(const TPline& stroke);

    // The pacing of the stroke being drawn. DrawPenPath sets both before each
    // stroke; they keep their values between calls.
    std::int32_t StepsPerPause = 0;
    std::int32_t PauseLength = 0;

    // A single straight line is walked in at most this many steps. Below that
    // every step is speed / 8 long (lines up to 16384 pixels at speed 1, far
    // beyond any screen); a longer line, which only absurd sizes produce, gets
    // longer steps so that its walk stays finite in time and memory.
    static constexpr double kMaxStepsPerLine = 131072;
    // A whole stroke likewise: at speed 1 a stroke of up to 131072 pixels
    // keeps its exact steps, a longer one gets longer steps.
    static constexpr double kMaxStepsPerStroke = 1048576;

private:
    void SetPacing(double total, double speed, std::int32_t points, bool final);

    Canvas& canvas_;
    Pacer& pacer_;
    // The stroke's steps, as the canvas is told of them.
    std::vector<CanvasPoint> steps_;
};

} // namespace veska
