// The pen as the screen shows it: antialiased ink with round joins and caps,
// drawn by the platform's own vector painter. What is shared by every front
// end lives here: how a moving pen grows its stroke without darkening the
// places where one step meets the next.
//
// A vector painter composites each call on its own, so two steps that overlap
// (their round caps meet at every joint) would put the antialiased rim down
// twice and leave a dark bead at each joint. Instead, new steps restore the
// pixels under their area as they were before the stroke began and repaint
// every step of the stroke that reaches that area, clipped to it: the area then
// holds the stroke as one path, drawn once.
//
// Steps are put on the page only when someone is about to look (Commit: the
// window's next frame, the end of the stroke), so the painter runs once per
// frame, however many short steps the pen took in between.
//
// Once per frame is still often: 30 ms after the last frame the painter's
// code and data have left the processor's caches, and a frame's painting
// costs several times what it costs in a loop. So a stroke whose steps are
// known before they are taken (PlanStroke) is painted once, whole, onto a
// layer, and each frame only copies from the layer the pixels within the
// pen's reach of the steps taken since the last: one painter call per stroke.
// A pixel that the stroke's later steps also ink shows their ink a little
// early, only where it lies within that reach of the ink already drawn.
//
// The pen's steps are a pixel or less, each ending on a whole pixel, so a
// stroke is a staircase of tiny segments, and a painter spends nearly all its
// time on the round joins between them. The painter gets the stroke with the
// staircase taken out instead: a point becomes a corner only once the points
// since the last corner no longer lie within kFlatness of one straight line.
// A corner, once made, never moves, so a stroke shown frame by frame is the
// same shape as the stroke drawn in one go; only the last segment, from the
// last corner to the pen, changes, and every frame redraws it whole.
//
// A shaded pen (SetPenShade) writes the same strokes with a line that swells
// and thins as a pointed pen's does: each stroke's outline (PenOutline.h) is
// built here, from the same corners, and the surface only fills it.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "ink/PenOutline.h"
#include "ports/Canvas.h"
#include "ports/InkSurface.h"

namespace veska {

class InkCanvas : public Canvas {
public:
    // The surface is `width` x `height` pixels and outlives the canvas.
    InkCanvas(InkSurface& surface, std::int32_t width, std::int32_t height);

    void FillRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                  TColor color) override;
    void SetPenColor(TColor color) override;
    void SetPenWidth(std::int32_t width) override;
    void MoveTo(std::int32_t x, std::int32_t y) override;
    void LineTo(std::int32_t x, std::int32_t y) override;
    void PlanStroke(std::span<const CanvasPoint> points) override;
    void SetPenShade(double hairWidth, double fullWidth) override;

    // How far a pen point may lie from the straight segment that stands for
    // it, in pixels: the staircase of whole pixels stays within it.
    static constexpr double kFlatness = 0.75;
    // The widest shaded pen, in pixels; a wider one is taken this wide.
    static constexpr double kWidestShade = 1024;

    // Steps taken but not yet on the surface.
    bool Uncommitted() const { return drawnSteps_ < steps_; }
    // Puts them on the surface.
    void Commit();

private:
    struct Point {
        std::int32_t X;
        std::int32_t Y;
        bool operator==(const Point&) const = default;
    };
    // A stroke with the staircase taken out: its corners (the first is where
    // it began), the pen points since the last corner, and the pen.
    struct Shape {
        std::vector<Point> Corners;
        std::vector<Point> SinceCorner;
        Point Pen{0, 0};
        void Start(Point at);
        void Step(Point to);
        // Whether every pen point since the last corner lies within
        // kFlatness of the segment from that corner to `to`.
        bool Flat(Point to) const;
    };
    void BeginStroke();
    void EndStroke();
    // Where the ink of a pen point at (x, y) is centred: at (x, y) + this.
    // The pen's square of GDI covers the pixels from x - (w - 1) / 2 to
    // x + w / 2; the ink is centred on the same square.
    // The shaded pen centres its ink as an even line of its hairline's width
    // would.
    double PenCentre() const {
        const auto width =
            Shaded() ? static_cast<std::int64_t>(std::lround(shadeHair_)) : penWidth_;
        return width % 2 == 0 ? 1.0 : 0.5;
    }
    bool Shaded() const { return shadeFull_ > shadeHair_; }
    // The widest line the pen makes.
    double InkWidth() const { return Shaded() ? shadeFull_ : penWidth_; }
    // The pixels a segment's ink may reach, on the page.
    InkRect Reach(Point a, Point b) const;
    // Keeps aside the tiles of `area` not kept yet in this stroke, and notes
    // them in fresh_.
    void KeepUnder(const InkRect& area);
    // Marks in mask_ (over `area`) the pixels within `reach` of the segment
    // from a to b.
    void MarkNear(Point a, Point b, double reach, const InkRect& area);
    // Marks in mask_ the stamp's pixels around `at`.
    void Stamp(Point at, const InkRect& area);
    // The stroke as the painter gets it: its corners and then the pen.
    Point Vertex(std::size_t i) const {
        return i < shape_.Corners.size() ? shape_.Corners[i] : shape_.Pen;
    }
    std::size_t VertexCount() const { return shape_.Corners.size() + 1; }
    // Adds `count` vertices as one run for the surface.
    void AddRun(const Point* vertices, std::size_t count);
    // The shaded pen's outline of the stroke through `count` vertices, in
    // outline_.
    void BuildOutline(const Point* vertices, std::size_t count);
    // Its pieces whose reach touches `area` (all when null), as runs for the
    // surface.
    void AddOutlinePieces(const InkRect* area);
    void CommitPaintedOutline(const InkRect& area);
    void CommitPainted();
    void CommitRevealed();

    InkSurface& surface_;
    std::int32_t width_;
    std::int32_t height_;
    TColor penColor_ = 0;
    std::int32_t penWidth_ = 1;
    // The shaded pen's widths; not shaded when the full width is not above
    // the hairline.
    double shadeHair_ = 0;
    double shadeFull_ = 0;
    PenOutline outline_{{}};
    Point position_{0, 0};
    // The stroke being drawn, since the pen last lifted.
    bool inStroke_ = false;
    // Its shape as drawn step by step (a planned stroke builds it only when a
    // step leaves the plan).
    Shape shape_;
    // Steps taken in the stroke, and how many of them are on the surface; a
    // stroke with no step is not drawn.
    std::size_t steps_ = 0;
    std::size_t drawnSteps_ = 0;
    // The stroke as the surface shows it: the corners it had, and where the
    // pen stood.
    std::size_t drawnCorners_ = 0;
    Point drawnPosition_{0, 0};
    // The planned stroke painted on the layer: its steps, how many of them
    // were taken and how many are shown. Off once a step leaves the plan.
    bool planned_ = false;
    std::vector<Point> plan_;
    std::size_t planTaken_ = 0;
    std::size_t planShown_ = 0;
    std::vector<std::uint8_t> mask_;
    // The pixels within the reveal's reach of a pen point, row by row from
    // the top (offsets from the point's pixel, right end excluded), for the
    // pen width they were made for.
    struct StampRow {
        std::int32_t Dy;
        std::int32_t Left;
        std::int32_t Right;
    };
    std::vector<StampRow> stamp_;
    double stampCentre_ = 0;
    double stampReach_ = 0;
    // The tiles KeepUnder kept aside last.
    std::vector<InkRect> fresh_;
    // Tiles of the page whose pixels before the current stroke are kept
    // aside: each holds the number of the stroke that kept it.
    std::vector<std::uint64_t> kept_;
    std::int32_t tilesAcross_;
    std::uint64_t strokeNumber_ = 0;
    std::vector<InkPoint> outlineVertices_;
    std::vector<InkPoint> runPoints_;
    std::vector<std::size_t> runLengths_;
};

} // namespace veska
