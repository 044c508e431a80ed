#include "platform/qt/PainterInk.h"
#include "platform/qt/PainterInkPages.h"

#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>
#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace veska {

namespace {

QColor ToQColor(TColor color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

QRect ToQRect(const InkRect& r) {
    return {r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top};
}

} // namespace

PainterInk::PainterInk(int width, int height)
    : page_(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32),
      under_(page_.size(), QImage::Format_RGB32) {
    page_.fill(Qt::black);
    painter_.begin(&page_);
    painter_.setRenderHint(QPainter::Antialiasing);
}

PainterInk::~PainterInk() {
    painter_.end();
}

void PainterInk::Fill(const InkRect& area, TColor color) {
    const QRgb rgb = ToQColor(color).rgb();
    for (int y = area.Top; y < area.Bottom; ++y) {
        auto* line = reinterpret_cast<QRgb*>(page_.scanLine(y));
        std::fill(line + area.Left, line + area.Right, rgb);
    }
    changed_ |= ToQRect(area);
}

void PainterInk::Copy(const QImage& from, QImage& to, const InkRect& area) {
    const auto bytes = static_cast<std::size_t>(area.Right - area.Left) * sizeof(QRgb);
    for (int y = area.Top; y < area.Bottom; ++y) {
        std::memcpy(reinterpret_cast<QRgb*>(to.scanLine(y)) + area.Left,
                    reinterpret_cast<const QRgb*>(from.constScanLine(y)) + area.Left, bytes);
    }
}

void PainterInk::Keep(const InkRect& area) {
    Copy(page_, under_, area);
}

void PainterInk::Restore(const InkRect& area) {
    Copy(under_, page_, area);
    changed_ |= ToQRect(area);
}

void PainterInk::Polyline(const InkPoint* points, std::size_t count, double width, TColor color,
                          const InkRect& clip) {
    polyline_.resize(static_cast<qsizetype>(count));
    for (std::size_t i = 0; i < count; ++i) {
        polyline_[static_cast<qsizetype>(i)] = QPointF(points[i].X, points[i].Y);
    }
    painter_.setClipRect(ToQRect(clip));
    // Qt draws pens up to one pixel wide segment by segment, each with its
    // own rim; the outline of the whole polyline, filled, is one shape.
    QPainterPath line;
    line.addPolygon(polyline_);
    QPainterPathStroker stroker(
        QPen(ToQColor(color), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter_.fillPath(stroker.createStroke(line), ToQColor(color));
    changed_ |= ToQRect(clip);
}

QRect PainterInk::TakeChanged() {
    return std::exchange(changed_, QRect()).intersected(page_.rect());
}

MemoryCanvas PainterInk::ToMemoryCanvas() const {
    std::vector<TColor> pixels;
    pixels.reserve(static_cast<std::size_t>(page_.width()) * page_.height());
    for (int y = 0; y < page_.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(page_.constScanLine(y));
        for (int x = 0; x < page_.width(); ++x) {
            const QRgb p = line[x];
            pixels.push_back(static_cast<TColor>(qRed(p)) | static_cast<TColor>(qGreen(p)) << 8 |
                             static_cast<TColor>(qBlue(p)) << 16);
        }
    }
    return MemoryCanvas(page_.width(), page_.height(), std::move(pixels));
}

OffscreenPageMaker PainterInkPages() {
    return [](ScreenSize size) { return std::make_unique<PainterInkPage>(size); };
}

} // namespace veska
