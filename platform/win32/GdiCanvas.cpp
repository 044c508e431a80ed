#include "platform/win32/GdiCanvas.h"

namespace veska::win32 {

GdiCanvas::GdiCanvas(HDC dc) : dc_(dc) {}

GdiCanvas::~GdiCanvas() {
    // The device context outlives us: give it back the pen it came with.
    if (originalPen_) SelectObject(dc_, originalPen_);
    if (pen_) DeleteObject(pen_);
}

void GdiCanvas::FillRect(std::int32_t left, std::int32_t top, std::int32_t right,
                         std::int32_t bottom, TColor color) {
    RECT rect{left, top, right, bottom};
    HBRUSH brush = CreateSolidBrush(color);
    if (!brush) return;
    ::FillRect(dc_, &rect, brush);
    DeleteObject(brush);
}

void GdiCanvas::SetPenColor(TColor color) {
    if (color != penColor_) penChanged_ = true;
    penColor_ = color;
}

void GdiCanvas::SetPenWidth(std::int32_t width) {
    if (width != penWidth_) penChanged_ = true;
    penWidth_ = width;
}

void GdiCanvas::MoveTo(std::int32_t x, std::int32_t y) {
    MoveToEx(dc_, x, y, nullptr);
}

void GdiCanvas::LineTo(std::int32_t x, std::int32_t y) {
    // A pen is made only when a line needs it, so setting colour and width
    // one after the other costs one pen, not two.
    if (penChanged_) SelectPen();
    ::LineTo(dc_, x, y);
}

void GdiCanvas::SelectPen() {
    HPEN pen = CreatePen(PS_SOLID, penWidth_, penColor_);
    if (!pen) return;
    HGDIOBJ previous = SelectObject(dc_, pen);
    if (!originalPen_) originalPen_ = previous;
    if (pen_) DeleteObject(pen_);
    pen_ = pen;
    penChanged_ = false;
}

} // namespace veska::win32
