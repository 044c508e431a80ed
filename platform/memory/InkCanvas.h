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
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Platform.h"

namespace veska {

// A rectangle [Left, Right) x [Top, Bottom) in page pixels.
struct InkRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    bool Empty() const { return Left >= Right || Top >= Bottom; }
};

struct InkPoint {
    double X = 0;
    double Y = 0;
};

// A page of pixels with a vector painter on it. Areas given to it always lie
// on the page.
class InkSurface {
public:
    virtual ~InkSurface() = default;
    virtual void Fill(const InkRect& area, TColor color) = 0;
    // Copies `area` of the page aside, and back again.
    virtual void Keep(const InkRect& area) = 0;
    virtual void Restore(const InkRect& area) = 0;
    // An antialiased polyline through `points` (pixel corners at whole
    // numbers), round joins and caps, `width` pixels wide, drawn only inside
    // `clip`.
    virtual void Polyline(const InkPoint* points, std::size_t count, double width, TColor color,
                          const InkRect& clip) = 0;
};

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

    // Steps taken but not yet on the surface.
    bool Uncommitted() const { return drawn_ < stroke_.size(); }
    // Puts them on the surface.
    void Commit();

private:
    struct Point {
        std::int32_t X;
        std::int32_t Y;
    };
    void EndStroke();
    // The pixels a segment's ink may reach, on the page.
    InkRect Reach(Point a, Point b) const;
    void KeepUnder(const InkRect& area);
    void DrawRun(std::size_t first, std::size_t last, const InkRect& clip);

    InkSurface& surface_;
    std::int32_t width_;
    std::int32_t height_;
    TColor penColor_ = 0;
    std::int32_t penWidth_ = 1;
    Point position_{0, 0};
    // The stroke being drawn: the pen's points since it last lifted.
    std::vector<Point> stroke_;
    // How many of its points are on the surface (a lone first point is not).
    std::size_t drawn_ = 0;
    // Tiles of the page whose pixels before the current stroke are kept
    // aside: each holds the number of the stroke that kept it.
    std::vector<std::uint64_t> kept_;
    std::int32_t tilesAcross_;
    std::uint64_t strokeNumber_ = 0;
    std::vector<InkPoint> run_;
};

} // namespace veska
