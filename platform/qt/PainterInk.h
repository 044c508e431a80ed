// The ink on Linux: a page image that Qt's QPainter draws on with
// antialiasing, and the copy of it that the ink restores under a growing
// stroke. It notes what changed, for the window.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QRect>

#include "ink/InkCanvas.h"
#include "ink/InkPage.h"
#include "ink/KeptTiles.h"
#include "ink/MemoryCanvas.h"
#include "ink/OffscreenInk.h"

namespace veska {

class PainterInk : public InkSurface {
public:
    // A black page of width x height pixels.
    PainterInk(int width, int height);
    ~PainterInk() override;
    PainterInk(const PainterInk&) = delete;
    PainterInk& operator=(const PainterInk&) = delete;

    void Fill(const InkRect& area, TColor color) override;
    void Keep(const InkRect& area) override;
    void Restore(const InkRect& area) override;
    void NewStroke() override;
    void Polylines(std::span<const InkPoint> points, std::span<const std::size_t> runs,
                   double width, TColor color, const InkRect& clip) override;
    void PaintLayer(std::span<const InkPoint> points, std::span<const std::size_t> runs,
                    double width, TColor color, std::span<const InkRect> under,
                    const InkRect& clip) override;
    void Outlines(std::span<const InkPoint> points, std::span<const std::size_t> runs, TColor color,
                  const InkRect& clip) override;
    void PaintLayerOutlines(std::span<const InkPoint> points, std::span<const std::size_t> runs,
                            TColor color, std::span<const InkRect> under,
                            const InkRect& clip) override;
    void Reveal(const InkRect& area, std::span<const std::uint8_t> mask) override;

    // Pixels 0xFFRRGGBB.
    const QImage& Page() const { return page_; }
    // What changed since the last call.
    QRect TakeChanged();
    bool Changed() const { return !changed_.isEmpty(); }
    // The page as the memory canvas holds pages (for PNG files and tests).
    MemoryCanvas ToMemoryCanvas() const;

private:
    // Paints the polylines with `painter`, its clip set to `clip`.
    void Paint(QPainter& painter, QPen& pen, std::span<const InkPoint> points,
               std::span<const std::size_t> runs, double width, TColor color, const InkRect& clip);
    // Fills the polygons with `painter`, its clip set to `clip`.
    static void Fill(QPainter& painter, std::span<const InkPoint> points,
                     std::span<const std::size_t> runs, TColor color, const InkRect& clip);
    // Makes the layer large enough for `clip`, its top left corner there,
    // and copies the areas `under` of the page onto it.
    void PrepareLayer(std::span<const InkRect> under, const InkRect& clip);

    QImage page_;
    KeptTiles under_;
    QPainter painter_;
    QRect changed_;
    // The painters' pens for wide ink (none yet).
    QPen pen_{Qt::NoPen};
    // The layer a whole stroke is painted on: the stroke's box, no more
    // (made when first needed); its top left corner lies at layerOrigin_ on
    // the page.
    QImage layer_;
    QPoint layerOrigin_;
    QPainter layerPainter_;
    QPen layerPen_{Qt::NoPen};
};

// A finished offscreen page drawn with this ink.
using PainterInkPage = InkPage<PainterInk>;

} // namespace veska
