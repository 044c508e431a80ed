#include "platform/qt/PainterInk.h"
#include "platform/qt/PainterInkPages.h"

#include "platform/cpu/UpperVectorState.h"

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
    ClearUpperVectorState();
}

PainterInk::~PainterInk() {
    if (layerPainter_.isActive()) layerPainter_.end();
    painter_.end();
}

void PainterInk::Fill(const InkRect& area, TColor color) {
    const QRgb rgb = ToQColor(color).rgb();
    const qsizetype stride = page_.bytesPerLine();
    uchar* bits = page_.bits();
    for (int y = area.Top; y < area.Bottom; ++y) {
        auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
        std::fill(line + area.Left, line + area.Right, rgb);
    }
    changed_ |= ToQRect(area);
}

void PainterInk::Copy(const QImage& from, QImage& to, const InkRect& area) {
    const auto bytes = static_cast<std::size_t>(area.Right - area.Left) * sizeof(QRgb);
    // The images are all the page's size and format. A row at a time through
    // scanLine would check the image for sharing on every row.
    const qsizetype stride = to.bytesPerLine();
    const qsizetype left = area.Left * qsizetype{sizeof(QRgb)};
    uchar* target = to.bits();
    const uchar* source = from.constBits();
    for (int y = area.Top; y < area.Bottom; ++y)
        std::memcpy(target + y * stride + left, source + y * stride + left, bytes);
}

void PainterInk::Keep(const InkRect& area) {
    Copy(page_, under_, area);
}

void PainterInk::Restore(const InkRect& area) {
    Copy(under_, page_, area);
    changed_ |= ToQRect(area);
}

void PainterInk::Paint(QPainter& painter, QPen& pen, std::span<const InkPoint> points,
                       std::span<const std::size_t> runs, double width, TColor color,
                       const InkRect& clip) {
    QPainterPath lines;
    std::size_t at = 0;
    for (const std::size_t count : runs) {
        lines.moveTo(points[at].X, points[at].Y);
        for (std::size_t i = at + 1; i < at + count; ++i)
            lines.lineTo(points[i].X, points[i].Y);
        at += count;
    }
    painter.setClipRect(ToQRect(clip));
    const QColor ink = ToQColor(color);
    if (width > 1) {
        // A wide pen's path is stroked as one outline and filled once.
        if (pen.widthF() != width || pen.color() != ink) {
            pen = QPen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            painter.setPen(pen);
        }
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(lines);
    } else {
        // Qt draws pens up to one pixel wide segment by segment, each with
        // its own rim; the outline of the whole path, filled, is one shape.
        QPainterPathStroker stroker(QPen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.fillPath(stroker.createStroke(lines), ink);
    }
    ClearUpperVectorState();
}

void PainterInk::Polylines(std::span<const InkPoint> points, std::span<const std::size_t> runs,
                           double width, TColor color, const InkRect& clip) {
    Paint(painter_, pen_, points, runs, width, color, clip);
    changed_ |= ToQRect(clip);
}

void PainterInk::Fill(QPainter& painter, std::span<const InkPoint> points,
                      std::span<const std::size_t> runs, TColor color, const InkRect& clip) {
    if (runs.empty()) return;
    QPainterPath shape;
    shape.setFillRule(Qt::WindingFill);
    std::size_t at = 0;
    for (const std::size_t count : runs) {
        shape.moveTo(points[at].X, points[at].Y);
        for (std::size_t i = at + 1; i < at + count; ++i)
            shape.lineTo(points[i].X, points[i].Y);
        shape.closeSubpath();
        at += count;
    }
    painter.setClipRect(ToQRect(clip));
    painter.fillPath(shape, ToQColor(color));
    ClearUpperVectorState();
}

void PainterInk::Outlines(std::span<const InkPoint> points, std::span<const std::size_t> runs,
                          TColor color, const InkRect& clip) {
    Fill(painter_, points, runs, color, clip);
    changed_ |= ToQRect(clip);
}

void PainterInk::PrepareLayer(std::span<const InkRect> under) {
    if (layer_.isNull()) {
        layer_ = QImage(page_.size(), QImage::Format_RGB32);
        layerPainter_.begin(&layer_);
        layerPainter_.setRenderHint(QPainter::Antialiasing);
        ClearUpperVectorState();
    }
    for (const InkRect& area : under)
        Copy(page_, layer_, area);
}

void PainterInk::PaintLayer(std::span<const InkPoint> points, std::span<const std::size_t> runs,
                            double width, TColor color, std::span<const InkRect> under,
                            const InkRect& clip) {
    PrepareLayer(under);
    Paint(layerPainter_, layerPen_, points, runs, width, color, clip);
}

void PainterInk::PaintLayerOutlines(std::span<const InkPoint> points,
                                    std::span<const std::size_t> runs, TColor color,
                                    std::span<const InkRect> under, const InkRect& clip) {
    PrepareLayer(under);
    Fill(layerPainter_, points, runs, color, clip);
}

void PainterInk::Reveal(const InkRect& area, std::span<const std::uint8_t> mask) {
    if (layer_.isNull()) return;
    const auto across = static_cast<std::size_t>(area.Right - area.Left);
    // Both images are the page's size and format: one stride for both.
    const qsizetype stride = page_.bytesPerLine();
    const qsizetype left = area.Left * qsizetype{sizeof(QRgb)};
    uchar* to = page_.bits();
    const uchar* from = layer_.constBits();
    for (int y = area.Top; y < area.Bottom; ++y) {
        const std::uint8_t* keep = mask.data() + static_cast<std::size_t>(y - area.Top) * across;
        auto* line = reinterpret_cast<QRgb*>(to + y * stride + left);
        const auto* source = reinterpret_cast<const QRgb*>(from + y * stride + left);
        for (std::size_t x = 0; x < across; ++x) {
            if (keep[x] != 0) line[x] = source[x];
        }
    }
    changed_ |= ToQRect(area);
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
