// A canvas that draws into memory with GDI's rules: whole pixels, a LineTo
// that leaves out its end point, square pens 1, 2 or 3 pixels wide, colours
// 0x00BBGGRR. Used by tests and by offscreen rendering (PngFile.h writes it
// out).
#pragma once

#include "ports/Canvas.h"

#include <cstdint>
#include <vector>

namespace veska {

class MemoryCanvas : public Canvas {
public:
    // A width x height raster filled with `background`. Negative sizes raise
    // an Exception.
    MemoryCanvas(std::int32_t width, std::int32_t height, TColor background = 0);
    // A raster holding `pixels`, row after row; a count that does not match
    // the size raises an Exception.
    MemoryCanvas(std::int32_t width, std::int32_t height, std::vector<TColor> pixels);

    void FillRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                  TColor color) override;
    void SetPenColor(TColor color) override { penColor_ = color & 0x00FFFFFF; }
    // Widths below 1 draw 1 pixel wide, as GDI's cosmetic pens do.
    void SetPenWidth(std::int32_t width) override { penWidth_ = width < 1 ? 1 : width; }
    void MoveTo(std::int32_t x, std::int32_t y) override;
    void LineTo(std::int32_t x, std::int32_t y) override;

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    TColor PenColor() const { return penColor_; }
    std::int32_t PenWidth() const { return penWidth_; }
    std::int32_t PositionX() const { return posX_; }
    std::int32_t PositionY() const { return posY_; }
    // Every LineTo counts, drawn or not: lets a test see where pauses fall.
    std::int64_t LineToCount() const { return lineToCount_; }

    // The colour at (x, y); outside the raster raises an Exception.
    TColor Pixel(std::int32_t x, std::int32_t y) const;
    // How many pixels hold `color`.
    std::int64_t CountPixels(TColor color) const;

    // Row after row, Width() pixels each.
    const std::vector<TColor>& Pixels() const { return pixels_; }

private:
    void Plot(std::int64_t x, std::int64_t y);

    std::int32_t width_;
    std::int32_t height_;
    std::vector<TColor> pixels_;
    TColor penColor_ = 0;
    std::int32_t penWidth_ = 1;
    std::int32_t posX_ = 0;
    std::int32_t posY_ = 0;
    std::int64_t lineToCount_ = 0;
};

} // namespace veska
