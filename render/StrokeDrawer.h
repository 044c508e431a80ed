// Draws a finished pen path the way a pen would: stroke after stroke, each
// cut into short steps, with pauses in which the host processes its events
// and may ask to stop.
#pragma once

#include "pline/Plines.h"
#include "ports/Canvas.h"
#include "render/Geometry.h"
#include "render/Pacer.h"
#include "render/PathLabels.h"
#include "render/PenPace.h"

#include <cstdint>
#include <span>
#include <vector>

namespace veska {

// Told of every stroke the drawer is about to draw (a recording of the page).
class StrokeWatch {
public:
    virtual ~StrokeWatch() = default;
    // The stroke's points as walked, in page pixels (the canvas gets them
    // rounded); when the pen reaches each one, in microseconds of the
    // drawer's clock, which runs on through every path it draws and counts
    // every pause it makes; and what the stroke writes (null when the path
    // came without labels).
    virtual void Stroke(std::span<const TPoint2D> points, std::span<const double> due,
                        const PathUnit* unit) = 0;
};

// A pen path is a polyline of dimension 3: x and y in page pixels (y grows
// downwards) and a pen value that, rounded, means pen down when 1 or more.
// The last vertex is never visited, so every path ends with a lift.
class StrokeDrawer {
public:
    StrokeDrawer(Canvas& canvas, Pacer& pacer) : canvas_(canvas), pacer_(pacer) {}

    // Walks the path in steps of at most speed / 8 pixels, drawing each
    // stroke with DrawStroke. Returns when the path is done or a stop has been
    // requested. A speed that is not positive counts as 1. `labels` say what
    // each stroke writes: the natural pace lifts the pen between words and
    // lines by them.
    void DrawPenPath(const TPline& path, double speed, const PathLabels* labels = nullptr);

    // The pace of the strokes from now on (PenPace.h); the classic one until
    // told otherwise. `letter`: the letters' size in page pixels per font
    // unit, which the natural pace measures its curves against. The natural
    // pace walks in steps of at most a pixel (speed / 8 when shorter), each
    // due when the pace says; between two strokes of a path the pen lifts.
    void SetPace(PenPace pace, double letter);
    PenPace Pace() const { return pace_; }

    // Tells `watch` (null: nobody) of every stroke from now on.
    void Watch(StrokeWatch* watch) { watch_ = watch; }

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

    // The shortest pause of the natural pace, in microseconds: the steps
    // due sooner are drawn together.
    static constexpr double kShortestPause = 1000;

private:
    void SetPacing(double total, double speed, std::int32_t points, bool final);
    // Draws a stroke ready to be drawn, in the pace chosen. `unit` is what
    // it writes; `first` whether it is its path's first.
    void Flush(const TPline& stroke, double total, double speed, bool final, const PathUnit* unit,
               bool first);
    // Moves to the stroke's first point and marks it; the stroke's points as
    // the canvas gets them are then in steps_.
    void StartStroke(const TPline& stroke);
    // Draws a stroke whose point j is due `due[j]` microseconds after its start.
    void DrawPacedStroke(const TPline& stroke, std::span<const double> due);
    void Tell(const TPline& stroke, std::span<const double> due, const PathUnit* unit);

    Canvas& canvas_;
    Pacer& pacer_;
    PenPace pace_ = PenPace::Classic;
    double letter_ = 25;
    StrokeWatch* watch_ = nullptr;
    // The drawer's clock: every pause it made, in microseconds (the classic
    // pace keeps it only while watched).
    double penTime_ = 0;
    // Where the last stroke ended, and what it wrote.
    TPoint2D lastEnd_{};
    const PathUnit* lastUnit_ = nullptr;
    std::vector<TPoint2D> points_;
    // The stroke's steps, as the canvas is told of them.
    std::vector<CanvasPoint> steps_;
};

} // namespace veska
