#include "platform/win32/dialog/ButtonArt.h"

#include "settings/dialog/ButtonIcons.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace veska::win32 {
namespace {

// A key colour no picture uses: it becomes transparent.
constexpr COLORREF kKey = RGB(255, 0, 255);

class Pen {
public:
    Pen(HDC dc, COLORREF color, int width, bool round = true)
        : dc_(dc), pen_(Create(color, width, round)), old_(SelectObject(dc, pen_)) {}
    ~Pen() {
        SelectObject(dc_, old_);
        DeleteObject(pen_);
    }
    Pen(const Pen&) = delete;
    Pen& operator=(const Pen&) = delete;

private:
    static HPEN Create(COLORREF color, int width, bool round) {
        if (round || width <= 1) return CreatePen(PS_SOLID, width, color);
        const LOGBRUSH brush{BS_SOLID, color, 0};
        return ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER, width, &brush,
                            0, nullptr);
    }

    HDC dc_;
    HPEN pen_;
    HGDIOBJ old_;
};

class Brush {
public:
    Brush(HDC dc, COLORREF color)
        : dc_(dc), brush_(CreateSolidBrush(color)), old_(SelectObject(dc, brush_)) {}
    ~Brush() {
        SelectObject(dc_, old_);
        DeleteObject(brush_);
    }
    Brush(const Brush&) = delete;
    Brush& operator=(const Brush&) = delete;

private:
    HDC dc_;
    HBRUSH brush_;
    HGDIOBJ old_;
};

class NullPen {
public:
    explicit NullPen(HDC dc) : dc_(dc), old_(SelectObject(dc, GetStockObject(NULL_PEN))) {}
    ~NullPen() { SelectObject(dc_, old_); }
    NullPen(const NullPen&) = delete;
    NullPen& operator=(const NullPen&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

// Paints one shape of the 16-unit grid at `s` pixels per unit from (x, y);
// `ink`, when given, replaces every colour (a disabled arrow).
void PaintShape(HDC dc, const IconShape& shape, double s, int x, int y,
                std::optional<COLORREF> ink = std::nullopt) {
    std::vector<POINT> points;
    for (const IconPoint& p : shape.Points)
        points.push_back(POINT{x + static_cast<LONG>(std::lround(p.X * s)),
                               y + static_cast<LONG>(std::lround(p.Y * s))});
    std::optional<Pen> pen;
    std::optional<NullPen> noPen;
    if (shape.Line)
        pen.emplace(dc, ink.value_or(*shape.Line & 0xFFFFFF),
                    std::max(1, static_cast<int>(std::lround(shape.LineWidth * s))),
                    shape.RoundEnds);
    else
        noPen.emplace(dc);
    std::optional<Brush> brush;
    if (shape.Fill) brush.emplace(dc, ink.value_or(*shape.Fill & 0xFFFFFF));
    switch (shape.Kind) {
    case IconShapeKind::Polygon:
        if (!shape.Fill) {
            points.push_back(points.front());
            Polyline(dc, points.data(), static_cast<int>(points.size()));
        } else {
            Polygon(dc, points.data(), static_cast<int>(points.size()));
        }
        break;
    case IconShapeKind::Polyline:
        Polyline(dc, points.data(), static_cast<int>(points.size()));
        break;
    case IconShapeKind::Ellipse:
        Ellipse(dc, points[0].x, points[0].y, points[1].x, points[1].y);
        break;
    }
}

} // namespace

HICON MakeButtonIcon(ButtonPicture picture, int size) {
    if (picture == ButtonPicture::None) return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size;
    info.bmiHeader.biHeight = -size;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP color = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!color) {
        DeleteDC(dc);
        return nullptr;
    }
    HGDIOBJ old = SelectObject(dc, color);
    RECT all{0, 0, size, size};
    HBRUSH key = CreateSolidBrush(kKey);
    FillRect(dc, &all, key);
    DeleteObject(key);
    for (const IconShape& shape : ButtonIconShapes(picture))
        PaintShape(dc, shape, static_cast<double>(size) / kButtonIconGrid, 0, 0);
    GdiFlush();
    // Everything drawn is opaque, the key colour transparent.
    auto* pixels = static_cast<std::uint32_t*>(bits);
    for (int i = 0; i < size * size; ++i)
        pixels[i] = (pixels[i] & 0xFFFFFF) == 0xFF00FF ? 0 : (pixels[i] | 0xFF000000u);
    SelectObject(dc, old);
    DeleteDC(dc);

    HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
    ICONINFO icon{TRUE, 0, 0, mask, color};
    HICON result = CreateIconIndirect(&icon);
    DeleteObject(mask);
    DeleteObject(color);
    return result;
}

void DrawArrowButton(const DRAWITEMSTRUCT& item, ButtonPicture picture) {
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    if (pressed) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
    const bool enabled = (item.itemState & ODS_DISABLED) == 0;
    // The icon's triangle, its grid fitted into the button's height.
    const int side = r.bottom - r.top;
    const int shift = pressed ? 1 : 0;
    const double scale = static_cast<double>(side) / kButtonIconGrid;
    const int x = (r.left + r.right - side) / 2 + shift, y = r.top + shift;
    for (const IconShape& shape : ButtonIconShapes(picture))
        PaintShape(dc, shape, scale, x, y,
                   enabled ? std::nullopt : std::optional<COLORREF>(GetSysColor(COLOR_GRAYTEXT)));
}

void DrawColorButton(const DRAWITEMSTRUCT& item, TColor color, int barHeight) {
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    const int shift = pressed ? 1 : 0;
    const int inset = 5;
    RECT bar{r.left + inset + shift, (r.top + r.bottom - barHeight) / 2 + shift,
             r.right - inset + shift, (r.top + r.bottom - barHeight) / 2 + barHeight + shift};
    HBRUSH brush = CreateSolidBrush(color & 0x00FFFFFF);
    FillRect(dc, &bar, brush);
    DeleteObject(brush);
    if (item.itemState & ODS_FOCUS) {
        RECT focus = r;
        InflateRect(&focus, -3, -3);
        DrawFocusRect(dc, &focus);
    }
}

} // namespace veska::win32
