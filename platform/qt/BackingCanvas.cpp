#include "platform/qt/BackingCanvas.h"

namespace veska {

BackingCanvas::BackingCanvas(QtApplication& app, QSize size) : app_(app) {
    Resize(size);
    app_.AddPendingPaint(this);
}

BackingCanvas::~BackingCanvas() {
    app_.RemovePendingPaint(this);
}

void BackingCanvas::Resize(QSize size) {
    canvas_.reset();
    ink_ = std::make_unique<PainterInk>(size.width(), size.height());
    canvas_ = std::make_unique<InkCanvas>(*ink_, size.width(), size.height());
    canvas_->SetPenWidth(penWidth_);
    canvas_->SetPenShade(shadeHair_, shadeFull_);
    canvas_->SetPenColor(penColor_);
    ink_->TakeChanged();
    solid_ = 0;
}

void BackingCanvas::Show(std::unique_ptr<PageSink> window) {
    window_ = std::move(window);
}

void BackingCanvas::Repaint() {
    canvas_->Commit();
    const QRect page = ink_->Page().rect();
    if (window_) {
        if (solid_)
            window_->Fill(ink_->Page(), page, *solid_);
        else
            window_->Put(ink_->Page(), page);
    }
    ink_->TakeChanged();
}

void BackingCanvas::SetPenColor(TColor color) {
    penColor_ = color;
    canvas_->SetPenColor(color);
}

void BackingCanvas::SetPenWidth(std::int32_t width) {
    penWidth_ = width;
    canvas_->SetPenWidth(width);
}

void BackingCanvas::SetPenShade(double hairWidth, double fullWidth) {
    shadeHair_ = hairWidth;
    shadeFull_ = fullWidth;
    canvas_->SetPenShade(hairWidth, fullWidth);
}

void BackingCanvas::FillRect(std::int32_t left, std::int32_t top, std::int32_t right,
                             std::int32_t bottom, TColor color) {
    // What was drawn before the fill goes first, so that the window sees the
    // same order as the page (a window that takes no frame now keeps it for
    // later: the fill ends the stroke, which puts its ink on the page anyway).
    canvas_->Commit();
    if (const QRect before = ink_->TakeChanged(); !before.isEmpty() && window_)
        window_->Put(ink_->Page(), before);
    canvas_->FillRect(left, top, right, bottom, color);
    const QRect area = ink_->TakeChanged();
    if (area.isEmpty()) return;
    const TColor rgb = color & 0x00FFFFFF;
    if (area == ink_->Page().rect()) {
        solid_ = rgb;
    } else if (solid_ && *solid_ != rgb) {
        solid_.reset();
    }
    // A solid area goes to the window as a fill.
    if (window_) window_->Fill(ink_->Page(), area, rgb);
}

void BackingCanvas::LineTo(std::int32_t x, std::int32_t y) {
    canvas_->LineTo(x, y);
    solid_.reset();
}

void BackingCanvas::Flush(std::int64_t /*now*/) {
    if (window_ && !window_->Ready()) return;
    canvas_->Commit();
    const QRect dirty = ink_->TakeChanged();
    if (dirty.isEmpty()) return;
    if (window_) window_->Put(ink_->Page(), dirty);
}

} // namespace veska
