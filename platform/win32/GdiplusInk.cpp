#include "platform/win32/GdiplusInk.h"

#include "platform/win32/GdiplusHeaders.h"

#include "platform/cpu/UpperVectorState.h"

#include <algorithm>

#include <cstring>

namespace veska::win32 {

namespace {

namespace Flat = Gdiplus::DllExports;

std::uint32_t ToRgb(TColor color) {
    return (color & 0x0000FF00u) | (color & 0xFFu) << 16 | (color >> 16 & 0xFFu);
}

} // namespace

GdiplusInk::GdiplusInk(std::int32_t width, std::int32_t height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width_;
    info.bmiHeader.biHeight = -height_; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    dc_ = CreateCompatibleDC(nullptr);
    dib_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<std::uint32_t*>(bits);
    if (bits_ == nullptr) {
        // No page of that size: the ink draws on a single pixel instead.
        width_ = height_ = 1;
        info.bmiHeader.biWidth = 1;
        info.bmiHeader.biHeight = -1;
        dib_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        bits_ = static_cast<std::uint32_t*>(bits);
    }
    original_ = SelectObject(dc_, dib_);
    const std::size_t pixels = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    std::fill_n(bits_, pixels, 0u);
    Gdiplus::GpBitmap* bitmap = nullptr;
    Flat::GdipCreateBitmapFromScan0(width_, height_, width_ * 4, PixelFormat32bppRGB,
                                    reinterpret_cast<BYTE*>(bits_), &bitmap);
    bitmap_ = bitmap;
    Gdiplus::GpGraphics* graphics = nullptr;
    if (bitmap != nullptr) Flat::GdipGetImageGraphicsContext(bitmap, &graphics);
    graphics_ = graphics;
    if (graphics != nullptr) {
        Flat::GdipSetSmoothingMode(graphics, Gdiplus::SmoothingModeAntiAlias);
        // Pixel corners at whole numbers, as the ink counts them.
        Flat::GdipSetPixelOffsetMode(graphics, Gdiplus::PixelOffsetModeHalf);
    }
}

GdiplusInk::~GdiplusInk() {
    if (layerGraphics_) Flat::GdipDeleteGraphics(static_cast<Gdiplus::GpGraphics*>(layerGraphics_));
    if (layerBitmap_) Flat::GdipDisposeImage(static_cast<Gdiplus::GpBitmap*>(layerBitmap_));
    if (graphics_) Flat::GdipDeleteGraphics(static_cast<Gdiplus::GpGraphics*>(graphics_));
    if (bitmap_) Flat::GdipDisposeImage(static_cast<Gdiplus::GpBitmap*>(bitmap_));
    SelectObject(dc_, original_);
    DeleteObject(dib_);
    DeleteDC(dc_);
}

void GdiplusInk::Note(const InkRect& area) {
    const RECT r{area.Left, area.Top, area.Right, area.Bottom};
    if (IsRectEmpty(&changed_)) {
        changed_ = r;
    } else {
        UnionRect(&changed_, &changed_, &r);
    }
}

void GdiplusInk::Fill(const InkRect& area, TColor color) {
    const std::uint32_t rgb = ToRgb(color);
    for (std::int32_t y = area.Top; y < area.Bottom; ++y) {
        std::uint32_t* line = bits_ + static_cast<std::ptrdiff_t>(y) * width_;
        std::fill(line + area.Left, line + area.Right, rgb);
    }
    Note(area);
}

void GdiplusInk::Keep(const InkRect& area) {
    under_.Keep(bits_, width_, area);
}

void GdiplusInk::Restore(const InkRect& area) {
    // GDI+ may hold drawing back; what it drew goes in first.
    if (graphics_)
        Flat::GdipFlush(static_cast<Gdiplus::GpGraphics*>(graphics_), Gdiplus::FlushIntentionSync);
    under_.Restore(bits_, width_, area);
    Note(area);
}

void GdiplusInk::NewStroke() {
    under_.Forget();
}

void GdiplusInk::Paint(void* graphicsHandle, std::span<const InkPoint> points,
                       std::span<const std::size_t> runs, double width, TColor color,
                       const InkRect& clip) {
    auto* graphics = static_cast<Gdiplus::GpGraphics*>(graphicsHandle);
    if (graphics == nullptr || points.empty()) return;
    std::vector<Gdiplus::PointF> line(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        line[i] = Gdiplus::PointF(static_cast<Gdiplus::REAL>(points[i].X),
                                  static_cast<Gdiplus::REAL>(points[i].Y));
    }
    Gdiplus::GpPen* pen = nullptr;
    Flat::GdipCreatePen1(0xFF000000u | ToRgb(color), static_cast<Gdiplus::REAL>(width),
                         Gdiplus::UnitPixel, &pen);
    if (pen == nullptr) return;
    Flat::GdipSetPenLineCap197819(pen, Gdiplus::LineCapRound, Gdiplus::LineCapRound,
                                  Gdiplus::DashCapRound);
    Flat::GdipSetPenLineJoin(pen, Gdiplus::LineJoinRound);
    Gdiplus::GpPath* path = nullptr;
    Flat::GdipCreatePath(Gdiplus::FillModeWinding, &path);
    if (path != nullptr) {
        // One figure per run, in one path: GDI+ widens the whole path and
        // fills it once.
        std::size_t at = 0;
        for (const std::size_t count : runs) {
            Flat::GdipStartPathFigure(path);
            Flat::GdipAddPathLine2(path, line.data() + at, static_cast<INT>(count));
            at += count;
        }
        Flat::GdipSetClipRectI(graphics, clip.Left, clip.Top, clip.Right - clip.Left,
                               clip.Bottom - clip.Top, Gdiplus::CombineModeReplace);
        Flat::GdipDrawPath(graphics, pen, path);
        Flat::GdipDeletePath(path);
    }
    Flat::GdipDeletePen(pen);
    ClearUpperVectorState();
}

void GdiplusInk::Polylines(std::span<const InkPoint> points, std::span<const std::size_t> runs,
                           double width, TColor color, const InkRect& clip) {
    Paint(graphics_, points, runs, width, color, clip);
    Note(clip);
}

void* GdiplusInk::PrepareLayer(std::span<const InkRect> under) {
    if (layerGraphics_ == nullptr) {
        layer_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0u);
        Gdiplus::GpBitmap* bitmap = nullptr;
        Flat::GdipCreateBitmapFromScan0(width_, height_, width_ * 4, PixelFormat32bppRGB,
                                        reinterpret_cast<BYTE*>(layer_.data()), &bitmap);
        layerBitmap_ = bitmap;
        Gdiplus::GpGraphics* graphics = nullptr;
        if (bitmap != nullptr) Flat::GdipGetImageGraphicsContext(bitmap, &graphics);
        layerGraphics_ = graphics;
        if (graphics == nullptr) return nullptr;
        Flat::GdipSetSmoothingMode(graphics, Gdiplus::SmoothingModeAntiAlias);
        Flat::GdipSetPixelOffsetMode(graphics, Gdiplus::PixelOffsetModeHalf);
    }
    // What GDI+ drew on the page goes in first, then the page under the
    // stroke is copied onto the layer.
    if (graphics_)
        Flat::GdipFlush(static_cast<Gdiplus::GpGraphics*>(graphics_), Gdiplus::FlushIntentionSync);
    for (const InkRect& area : under) {
        const auto bytes = static_cast<std::size_t>(area.Right - area.Left) * 4;
        for (std::int32_t y = area.Top; y < area.Bottom; ++y) {
            const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(y) * width_ + area.Left;
            std::memcpy(layer_.data() + at, bits_ + at, bytes);
        }
    }
    return layerGraphics_;
}

void GdiplusInk::PaintLayer(std::span<const InkPoint> points, std::span<const std::size_t> runs,
                            double width, TColor color, std::span<const InkRect> under,
                            const InkRect& clip) {
    void* graphics = PrepareLayer(under);
    if (graphics == nullptr) return;
    Paint(graphics, points, runs, width, color, clip);
    Flat::GdipFlush(static_cast<Gdiplus::GpGraphics*>(graphics), Gdiplus::FlushIntentionSync);
}

void GdiplusInk::Fill(void* graphicsHandle, std::span<const InkPoint> points,
                      std::span<const std::size_t> runs, TColor color, const InkRect& clip) {
    auto* graphics = static_cast<Gdiplus::GpGraphics*>(graphicsHandle);
    if (graphics == nullptr || runs.empty()) return;
    std::vector<Gdiplus::PointF> corners(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        corners[i] = Gdiplus::PointF(static_cast<Gdiplus::REAL>(points[i].X),
                                     static_cast<Gdiplus::REAL>(points[i].Y));
    }
    Gdiplus::GpSolidFill* brush = nullptr;
    Flat::GdipCreateSolidFill(0xFF000000u | ToRgb(color), &brush);
    if (brush == nullptr) return;
    Gdiplus::GpPath* path = nullptr;
    Flat::GdipCreatePath(Gdiplus::FillModeWinding, &path);
    if (path != nullptr) {
        // One figure per polygon, in one path filled once.
        std::size_t at = 0;
        for (const std::size_t count : runs) {
            Flat::GdipAddPathPolygon(path, corners.data() + at, static_cast<INT>(count));
            at += count;
        }
        Flat::GdipSetClipRectI(graphics, clip.Left, clip.Top, clip.Right - clip.Left,
                               clip.Bottom - clip.Top, Gdiplus::CombineModeReplace);
        Flat::GdipFillPath(graphics, brush, path);
        Flat::GdipDeletePath(path);
    }
    Flat::GdipDeleteBrush(brush);
    ClearUpperVectorState();
}

void GdiplusInk::Outlines(std::span<const InkPoint> points, std::span<const std::size_t> runs,
                          TColor color, const InkRect& clip) {
    Fill(graphics_, points, runs, color, clip);
    Note(clip);
}

void GdiplusInk::PaintLayerOutlines(std::span<const InkPoint> points,
                                    std::span<const std::size_t> runs, TColor color,
                                    std::span<const InkRect> under, const InkRect& clip) {
    void* graphics = PrepareLayer(under);
    if (graphics == nullptr) return;
    Fill(graphics, points, runs, color, clip);
    Flat::GdipFlush(static_cast<Gdiplus::GpGraphics*>(graphics), Gdiplus::FlushIntentionSync);
}

void GdiplusInk::Reveal(const InkRect& area, std::span<const std::uint8_t> mask) {
    if (layerGraphics_ == nullptr) return;
    const auto across = static_cast<std::size_t>(area.Right - area.Left);
    for (std::int32_t y = area.Top; y < area.Bottom; ++y) {
        const std::uint8_t* keep = mask.data() + static_cast<std::size_t>(y - area.Top) * across;
        const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(y) * width_ + area.Left;
        for (std::size_t x = 0; x < across; ++x) {
            if (keep[x] != 0) bits_[at + static_cast<std::ptrdiff_t>(x)] = layer_[at + x];
        }
    }
    Note(area);
}

RECT GdiplusInk::TakeChanged() {
    if (graphics_)
        Flat::GdipFlush(static_cast<Gdiplus::GpGraphics*>(graphics_), Gdiplus::FlushIntentionSync);
    const RECT r = changed_;
    changed_ = RECT{0, 0, 0, 0};
    return r;
}

MemoryCanvas GdiplusInk::ToMemoryCanvas() const {
    if (graphics_)
        Flat::GdipFlush(static_cast<Gdiplus::GpGraphics*>(graphics_), Gdiplus::FlushIntentionSync);
    const std::size_t pixels = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    std::vector<TColor> out(pixels);
    // 0x00RRGGBB back to the canvas's 0x00BBGGRR: the same swap both ways.
    std::transform(bits_, bits_ + pixels, out.begin(), [](std::uint32_t p) { return ToRgb(p); });
    return MemoryCanvas(width_, height_, std::move(out));
}

} // namespace veska::win32
