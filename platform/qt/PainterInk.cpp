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
    : page_(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32) {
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

namespace {

std::uint32_t* Pixels(QImage& image) {
    return reinterpret_cast<std::uint32_t*>(image.bits());
}

qsizetype Stride(const QImage& image) {
    return image.bytesPerLine() / qsizetype{sizeof(QRgb)};
}

} // namespace

void PainterInk::Keep(const InkRect& area) {
    under_.Keep(reinterpret_cast<const std::uint32_t*>(page_.constBits()), Stride(page_), area);
}

void PainterInk::Restore(const InkRect& area) {
    under_.Restore(Pixels(page_), Stride(page_), area);
    changed_ |= ToQRect(area);
}

void PainterInk::NewStroke() {
    under_.Forget();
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

void PainterInk::PrepareLayer(std::span<const InkRect> under, const InkRect& clip) {
    const QSize need(std::max(clip.Right - clip.Left, 1), std::max(clip.Bottom - clip.Top, 1));
    const qsizetype needBytes = qsizetype{need.width()} * need.height() * 4;
    // A layer left large by a large stroke goes once strokes are small again.
    const bool tooSmall = layer_.width() < need.width() || layer_.height() < need.height();
    const bool tooLarge = layer_.sizeInBytes() > 4 * std::max(needBytes, qsizetype{1} << 16);
    if (layer_.isNull() || tooSmall || tooLarge) {
        // Exactly the box: growing to hold both the old and the new box
        // would make a wide stroke and a tall one a layer of their product.
        if (layerPainter_.isActive()) layerPainter_.end();
        layer_ = QImage();
        layer_ = QImage(need, QImage::Format_RGB32);
        layerPainter_.begin(&layer_);
        layerPainter_.setRenderHint(QPainter::Antialiasing);
        layerPen_ = QPen(Qt::NoPen);
        ClearUpperVectorState();
    }
    layerOrigin_ = QPoint(clip.Left, clip.Top);
    layerPainter_.setTransform(QTransform::fromTranslate(-clip.Left, -clip.Top));
    const qsizetype pageStride = Stride(page_);
    const qsizetype layerStride = Stride(layer_);
    const auto* from = reinterpret_cast<const std::uint32_t*>(page_.constBits());
    std::uint32_t* to = Pixels(layer_);
    for (const InkRect& tile : under) {
        const InkRect part{std::max(tile.Left, clip.Left), std::max(tile.Top, clip.Top),
                           std::min(tile.Right, clip.Right), std::min(tile.Bottom, clip.Bottom)};
        if (part.Empty()) continue;
        const auto bytes = static_cast<std::size_t>(part.Right - part.Left) * sizeof(QRgb);
        for (int y = part.Top; y < part.Bottom; ++y) {
            std::memcpy(to + (y - clip.Top) * layerStride + (part.Left - clip.Left),
                        from + y * pageStride + part.Left, bytes);
        }
    }
}

void PainterInk::PaintLayer(std::span<const InkPoint> points, std::span<const std::size_t> runs,
                            double width, TColor color, std::span<const InkRect> under,
                            const InkRect& clip) {
    PrepareLayer(under, clip);
    Paint(layerPainter_, layerPen_, points, runs, width, color, clip);
}

void PainterInk::PaintLayerOutlines(std::span<const InkPoint> points,
                                    std::span<const std::size_t> runs, TColor color,
                                    std::span<const InkRect> under, const InkRect& clip) {
    PrepareLayer(under, clip);
    Fill(layerPainter_, points, runs, color, clip);
}

void PainterInk::Reveal(const InkRect& area, std::span<const std::uint8_t> mask) {
    if (layer_.isNull()) return;
    const auto across = static_cast<std::size_t>(area.Right - area.Left);
    // Only what the layer holds: the area lies within the last stroke's box.
    const int left = std::max(area.Left, layerOrigin_.x());
    const int right = std::min(area.Right, layerOrigin_.x() + layer_.width());
    const int top = std::max(area.Top, layerOrigin_.y());
    const int bottom = std::min(area.Bottom, layerOrigin_.y() + layer_.height());
    const qsizetype pageStride = Stride(page_);
    const qsizetype layerStride = Stride(layer_);
    std::uint32_t* to = Pixels(page_);
    const auto* from = reinterpret_cast<const std::uint32_t*>(layer_.constBits());
    for (int y = top; y < bottom; ++y) {
        const std::uint8_t* keep = mask.data() + static_cast<std::size_t>(y - area.Top) * across;
        std::uint32_t* line = to + y * pageStride;
        const std::uint32_t* source = from + (y - layerOrigin_.y()) * layerStride;
        for (int x = left; x < right; ++x) {
            if (keep[x - area.Left] != 0) line[x] = source[x - layerOrigin_.x()];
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

OffscreenInkMaker PainterInkPages() {
    return [](ScreenSize size) { return std::make_unique<PainterInkPage>(size); };
}

} // namespace veska
