#include "ink/MemoryCanvas.h"

#include "base/Errors.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace veska {

MemoryCanvas::MemoryCanvas(std::int32_t width, std::int32_t height, TColor background)
    : width_(width), height_(height) {
    if (width < 0 || height < 0) throw Exception("MemoryCanvas: negative size");
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                   background & 0x00FFFFFF);
}

MemoryCanvas::MemoryCanvas(std::int32_t width, std::int32_t height, std::vector<TColor> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {
    if (width < 0 || height < 0 ||
        pixels_.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        throw Exception("MemoryCanvas: the pixels do not match the size");
    }
    for (TColor& p : pixels_)
        p &= 0x00FFFFFF;
}

void MemoryCanvas::FillRect(std::int32_t left, std::int32_t top, std::int32_t right,
                            std::int32_t bottom, TColor color) {
    const std::int32_t x0 = std::max(left, 0);
    const std::int32_t y0 = std::max(top, 0);
    const std::int32_t x1 = std::min(right, width_);
    const std::int32_t y1 = std::min(bottom, height_);
    if (x0 >= x1) return;
    for (std::int32_t y = y0; y < y1; ++y) {
        std::fill_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + x0, x1 - x0,
                    color & 0x00FFFFFF);
    }
}

void MemoryCanvas::MoveTo(std::int32_t x, std::int32_t y) {
    posX_ = x;
    posY_ = y;
}

// The pen is a square centred on each pixel of the line: 1 pixel wide covers
// the pixel, 2 adds the right and lower neighbours, 3 the whole ring.
void MemoryCanvas::Plot(std::int64_t x, std::int64_t y) {
    if (penWidth_ == 1) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_) {
            pixels_[static_cast<std::size_t>(y * width_ + x)] = penColor_;
        }
        return;
    }
    const std::int64_t before = (penWidth_ - 1) / 2;
    const std::int64_t after = penWidth_ / 2;
    const std::int64_t x0 = std::max<std::int64_t>(x - before, 0);
    const std::int64_t x1 = std::min<std::int64_t>(x + after, width_ - 1);
    const std::int64_t y0 = std::max<std::int64_t>(y - before, 0);
    const std::int64_t y1 = std::min<std::int64_t>(y + after, height_ - 1);
    for (std::int64_t yy = y0; yy <= y1; ++yy) {
        for (std::int64_t xx = x0; xx <= x1; ++xx) {
            pixels_[static_cast<std::size_t>(yy * width_ + xx)] = penColor_;
        }
    }
}

// Bresenham's line along its major axis: pixel i (0 <= i < n) sits i steps
// along it and round(i * minor / n) across, halves away from the start. The
// end point (i = n) is left out. Only the pixels whose pen square can touch
// the raster are visited, so a line of any length within the 32-bit range
// costs at most the raster's size.
void MemoryCanvas::LineTo(std::int32_t x, std::int32_t y) {
    ++lineToCount_;
    const std::int64_t dx = static_cast<std::int64_t>(x) - posX_;
    const std::int64_t dy = static_cast<std::int64_t>(y) - posY_;
    const std::int64_t startX = posX_;
    const std::int64_t startY = posY_;
    posX_ = x;
    posY_ = y;

    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t n = xMajor ? std::llabs(dx) : std::llabs(dy);
    if (n == 0) return;
    const std::int64_t across = xMajor ? std::llabs(dy) : std::llabs(dx);
    const std::int64_t majorStart = xMajor ? startX : startY;
    const std::int64_t minorStart = xMajor ? startY : startX;
    const std::int64_t majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const std::int64_t minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t majorSize = xMajor ? width_ : height_;
    const std::int64_t minorSize = xMajor ? height_ : width_;
    const std::int64_t before = (penWidth_ - 1) / 2;
    const std::int64_t after = penWidth_ / 2;

    // Nothing to do when the whole line lies beside the raster.
    const std::int64_t minorEnd = minorStart + minorSign * across;
    if (std::max(minorStart, minorEnd) + after < 0 ||
        std::min(minorStart, minorEnd) - before >= minorSize) {
        return;
    }
    // Steps i whose major coordinate m satisfies -after <= m <= size - 1 + before.
    std::int64_t first = 0;
    std::int64_t last = n - 1;
    if (majorSign > 0) {
        first = std::max(first, -after - majorStart);
        last = std::min(last, majorSize - 1 + before - majorStart);
    } else {
        first = std::max(first, majorStart - (majorSize - 1 + before));
        last = std::min(last, majorStart + after);
    }
    if (first > last) return;
    // The offset across at step i is q + (2r >= n) with i * across = q * n + r.
    // It is computed once for the first visible step (i < n < 2^32 and
    // across <= n, so the product fits in 64 bits) and then carried along.
    const auto un = static_cast<std::uint64_t>(n);
    const auto ua = static_cast<std::uint64_t>(across);
    const std::uint64_t scaled = static_cast<std::uint64_t>(first) * ua;
    std::uint64_t q = scaled / un;
    std::uint64_t r = scaled % un;
    for (std::int64_t i = first; i <= last; ++i) {
        const auto offset = static_cast<std::int64_t>(q + (2 * r >= un ? 1 : 0));
        const std::int64_t major = majorStart + majorSign * i;
        const std::int64_t minor = minorStart + minorSign * offset;
        if (xMajor) {
            Plot(major, minor);
        } else {
            Plot(minor, major);
        }
        r += ua;
        if (r >= un) {
            r -= un;
            ++q;
        }
    }
}

TColor MemoryCanvas::Pixel(std::int32_t x, std::int32_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        throw Exception("MemoryCanvas.Pixel: Index out of bounds");
    }
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

std::int64_t MemoryCanvas::CountPixels(TColor color) const {
    return std::count(pixels_.begin(), pixels_.end(), color & 0x00FFFFFF);
}

} // namespace veska
