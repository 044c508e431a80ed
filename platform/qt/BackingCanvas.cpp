#include "platform/qt/BackingCanvas.h"

#include <algorithm>

namespace veska {

BackingCanvas::BackingCanvas(QtApplication& app, QSize size)
    : app_(app), raster_(size.width(), size.height(), 0), solid_(0) {
    app_.AddPendingPaint(this);
}

BackingCanvas::~BackingCanvas() {
    app_.RemovePendingPaint(this);
}

void BackingCanvas::Show(std::unique_ptr<X11PagePainter> window) {
    window_ = std::move(window);
}

void BackingCanvas::Repaint() {
    const QRect page(0, 0, raster_.Width(), raster_.Height());
    if (window_) {
        if (solid_)
            window_->Fill(page, *solid_);
        else
            window_->Put(raster_, page);
    }
    dirty_ = QRect();
}

// The part of [left, right) x [top, bottom) on the page; empty when none.
QRect BackingCanvas::OnPage(std::int64_t left, std::int64_t top, std::int64_t right,
                            std::int64_t bottom) const {
    const std::int64_t w = raster_.Width();
    const std::int64_t h = raster_.Height();
    const std::int64_t l = std::clamp<std::int64_t>(left, 0, w);
    const std::int64_t r = std::clamp<std::int64_t>(right, 0, w);
    const std::int64_t t = std::clamp<std::int64_t>(top, 0, h);
    const std::int64_t b = std::clamp<std::int64_t>(bottom, 0, h);
    if (l >= r || t >= b) return {};
    return {static_cast<int>(l), static_cast<int>(t), static_cast<int>(r - l),
            static_cast<int>(b - t)};
}

// Marks [left, right] x [top, bottom] (inclusive, any order) as changed.
void BackingCanvas::Touch(std::int64_t left, std::int64_t top, std::int64_t right,
                          std::int64_t bottom) {
    const QRect area = OnPage(std::min(left, right), std::min(top, bottom),
                              std::max(left, right) + 1, std::max(top, bottom) + 1);
    if (!area.isEmpty()) dirty_ = dirty_.united(area);
}

void BackingCanvas::FillRect(std::int32_t left, std::int32_t top, std::int32_t right,
                             std::int32_t bottom, TColor color) {
    raster_.FillRect(left, top, right, bottom, color);
    const QRect area = OnPage(left, top, right, bottom);
    if (area.isEmpty()) return;
    const QRect page(0, 0, raster_.Width(), raster_.Height());
    const TColor rgb = color & 0x00FFFFFF;
    if (area == page) {
        solid_ = rgb;
    } else if (solid_ && *solid_ != rgb) {
        solid_.reset();
    }
    // A solid area goes to the window as a fill; what was drawn before it
    // goes first, so that the window sees the same order as the page.
    Flush();
    if (window_) window_->Fill(area, color);
}

void BackingCanvas::LineTo(std::int32_t x, std::int32_t y) {
    const std::int64_t fromX = raster_.PositionX();
    const std::int64_t fromY = raster_.PositionY();
    raster_.LineTo(x, y);
    const std::int64_t pen = raster_.PenWidth();
    solid_.reset();
    Touch(std::min<std::int64_t>(fromX, x) - pen, std::min<std::int64_t>(fromY, y) - pen,
          std::max<std::int64_t>(fromX, x) + pen, std::max<std::int64_t>(fromY, y) + pen);
}

void BackingCanvas::Flush() {
    if (dirty_.isEmpty()) return;
    if (window_) window_->Put(raster_, dirty_);
    dirty_ = QRect();
}

} // namespace veska
