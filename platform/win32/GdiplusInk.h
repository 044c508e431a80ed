// The ink on Windows: a page in a DIB section that GDI+ (its flat API, which
// Windows and Wine both carry) draws on with antialiasing, and the copy of it
// that the ink restores under a growing stroke. It notes what changed, for
// the window.
#pragma once

#include "ink/InkCanvas.h"
#include "ink/InkPage.h"
#include "ink/KeptTiles.h"
#include "ink/MemoryCanvas.h"
#include "ink/OffscreenInk.h"
#include "platform/win32/GdiplusSession.h"
#include "platform/win32/Win32.h"

#include <cstdint>
#include <vector>

namespace veska::win32 {

class GdiplusInk final : public InkSurface {
public:
    // A black page of width x height pixels.
    GdiplusInk(std::int32_t width, std::int32_t height);
    ~GdiplusInk() override;
    GdiplusInk(const GdiplusInk&) = delete;
    GdiplusInk& operator=(const GdiplusInk&) = delete;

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

    // A memory device context holding the page, for BitBlt.
    HDC Dc() const { return dc_; }
    // What changed since the last call; empty when nothing did.
    RECT TakeChanged();
    MemoryCanvas ToMemoryCanvas() const;

private:
    void Note(const InkRect& area);
    // Paints the polylines on `graphics`, clipped to `clip`.
    static void Paint(void* graphics, std::span<const InkPoint> points,
                      std::span<const std::size_t> runs, double width, TColor color,
                      const InkRect& clip);
    // Fills the polygons on `graphics`, clipped to `clip`.
    static void Fill(void* graphics, std::span<const InkPoint> points,
                     std::span<const std::size_t> runs, TColor color, const InkRect& clip);
    // Makes the layer when first needed and copies the areas `under` of the
    // page onto it; its GpGraphics, null when GDI+ has none.
    void* PrepareLayer(std::span<const InkRect> under);

    std::int32_t width_;
    std::int32_t height_;
    GdiplusSession session_;
    HDC dc_ = nullptr;
    HBITMAP dib_ = nullptr;
    HGDIOBJ original_ = nullptr;
    // Rows of 0x00RRGGBB, top row first: the DIB's own memory.
    std::uint32_t* bits_ = nullptr;
    KeptTiles under_;
    void* bitmap_ = nullptr;   // GpBitmap over bits_
    void* graphics_ = nullptr; // GpGraphics on it
    // The layer a whole stroke is painted on (made when first needed).
    std::vector<std::uint32_t> layer_;
    void* layerBitmap_ = nullptr;
    void* layerGraphics_ = nullptr;
    RECT changed_{0, 0, 0, 0};
};

// A finished offscreen page drawn with this ink.
using GdiplusInkPage = InkPage<GdiplusInk>;

} // namespace veska::win32
