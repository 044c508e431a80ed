// What a front end's vector painter does for the ink (ink/InkCanvas.h): a
// page of pixels it paints antialiased polylines and outlines on, with a
// layer beside it. Points and rectangles are page pixels, pixel corners at
// whole numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "ports/Canvas.h"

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
    // Copies `area` of the page aside, and back again. Kept areas are whole
    // tiles of KeptTiles.h's grid; Restore names only areas kept since the
    // last NewStroke.
    virtual void Keep(const InkRect& area) = 0;
    virtual void Restore(const InkRect& area) = 0;
    // A stroke begins: what was kept aside before is needed no more.
    virtual void NewStroke() = 0;
    // Antialiased polylines through `points` (pixel corners at whole
    // numbers), the first `runs[0]` points one polyline, the next `runs[1]`
    // the next, and so on; round joins and caps, `width` pixels wide, drawn
    // only inside `clip`, and filled as one shape: where they overlap, the
    // rim is inked once.
    virtual void Polylines(std::span<const InkPoint> points, std::span<const std::size_t> runs,
                           double width, TColor color, const InkRect& clip) = 0;
    // A second page, the layer: the areas `under` of the page copied onto
    // it and the polylines painted over that, as Polylines would paint them
    // with `clip`. Elsewhere the layer holds nothing that will be asked for:
    // it need be no larger than `clip`.
    virtual void PaintLayer(std::span<const InkPoint> points, std::span<const std::size_t> runs,
                            double width, TColor color, std::span<const InkRect> under,
                            const InkRect& clip) = 0;
    // Closed polygons through `points`, in runs as above, antialiased and
    // filled as one shape by the nonzero rule (where they overlap, the rim is
    // inked once), only inside `clip`.
    virtual void Outlines(std::span<const InkPoint> points, std::span<const std::size_t> runs,
                          TColor color, const InkRect& clip) = 0;
    // The layer as PaintLayer makes it, with the polygons filled as Outlines
    // fills them.
    virtual void PaintLayerOutlines(std::span<const InkPoint> points,
                                    std::span<const std::size_t> runs, TColor color,
                                    std::span<const InkRect> under, const InkRect& clip) = 0;
    // Copies onto the page the pixels of the layer in `area` (within the clip
    // of the last PaintLayer) whose byte in `mask` (a row of area's width
    // after another) is not 0.
    virtual void Reveal(const InkRect& area, std::span<const std::uint8_t> mask) = 0;
};

} // namespace veska
