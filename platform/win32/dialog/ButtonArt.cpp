#include "platform/win32/dialog/ButtonArt.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace veska::win32 {
namespace {

// A key colour no picture uses: it becomes transparent.
constexpr COLORREF kKey = RGB(255, 0, 255);

class Pen {
public:
    Pen(HDC dc, COLORREF color, int width)
        : dc_(dc), pen_(CreatePen(PS_SOLID, width, color)), old_(SelectObject(dc, pen_)) {}
    ~Pen() {
        SelectObject(dc_, old_);
        DeleteObject(pen_);
    }
    Pen(const Pen&) = delete;
    Pen& operator=(const Pen&) = delete;

private:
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

void Line(HDC dc, int x0, int y0, int x1, int y1) {
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
}

// The pictures on a 16-unit grid, scaled by `s` (pixels per unit).
void Paint(HDC dc, ButtonPicture picture, double s) {
    auto p = [s](double v) { return static_cast<int>(std::lround(v * s)); };
    switch (picture) {
    case ButtonPicture::AddBlank: { // a sheet with a green plus
        Pen outline(dc, RGB(90, 90, 90), 1);
        Brush paper(dc, RGB(255, 255, 255));
        POINT sheet[] = {{p(2), p(1)}, {p(9), p(1)}, {p(12), p(4)}, {p(12), p(15)}, {p(2), p(15)}};
        Polygon(dc, sheet, 5);
        Pen plus(dc, RGB(0, 150, 0), p(2.2));
        Line(dc, p(11), p(7), p(11), p(15));
        Line(dc, p(7), p(11), p(15), p(11));
        break;
    }
    case ButtonPicture::Delete: { // a red cross
        Pen cross(dc, RGB(200, 20, 20), p(2.4));
        Line(dc, p(3), p(3), p(13), p(13));
        Line(dc, p(13), p(3), p(3), p(13));
        break;
    }
    case ButtonPicture::Install: { // an open folder
        Pen outline(dc, RGB(140, 100, 20), 1);
        Brush back(dc, RGB(230, 180, 60));
        POINT folder[] = {{p(1), p(3)},  {p(6), p(3)},   {p(7), p(5)},
                          {p(14), p(5)}, {p(14), p(14)}, {p(1), p(14)}};
        Polygon(dc, folder, 6);
        Brush front(dc, RGB(250, 215, 100));
        POINT flap[] = {{p(1), p(14)}, {p(4), p(8)}, {p(16), p(8)}, {p(14), p(14)}};
        Polygon(dc, flap, 4);
        break;
    }
    case ButtonPicture::Save: { // a diskette
        Pen outline(dc, RGB(20, 40, 110), 1);
        Brush body(dc, RGB(50, 90, 180));
        Rectangle(dc, p(1), p(1), p(15), p(15));
        Brush label(dc, RGB(255, 255, 255));
        Rectangle(dc, p(4), p(1), p(12), p(7));
        Brush shutter(dc, RGB(190, 190, 190));
        Rectangle(dc, p(4), p(10), p(12), p(15));
        break;
    }
    case ButtonPicture::Ok: { // a green tick
        Pen tick(dc, RGB(0, 140, 0), p(2.6));
        Line(dc, p(2), p(8), p(6), p(12));
        Line(dc, p(6), p(12), p(14), p(3));
        break;
    }
    case ButtonPicture::About: { // a blue circle with an i
        Pen outline(dc, RGB(20, 60, 150), 1);
        Brush disc(dc, RGB(40, 100, 210));
        Ellipse(dc, p(1), p(1), p(15), p(15));
        Pen letter(dc, RGB(255, 255, 255), p(2));
        Line(dc, p(8), p(7), p(8), p(12));
        Line(dc, p(8), p(4), p(8), p(5));
        break;
    }
    case ButtonPicture::Previous:
    case ButtonPicture::Next:
    case ButtonPicture::None:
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
    Paint(dc, picture, size / 16.0);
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
    const COLORREF ink = enabled ? RGB(0, 0, 0) : GetSysColor(COLOR_GRAYTEXT);
    const int cx = (r.left + r.right) / 2 + (pressed ? 1 : 0);
    const int cy = (r.top + r.bottom) / 2 + (pressed ? 1 : 0);
    const int h = (r.bottom - r.top) / 4;
    const int dir = picture == ButtonPicture::Previous ? -1 : 1;
    POINT triangle[] = {
        {cx + dir * h / 2 + dir, cy}, {cx - dir * h / 2, cy - h}, {cx - dir * h / 2, cy + h}};
    Pen pen(dc, ink, 1);
    Brush brush(dc, ink);
    Polygon(dc, triangle, 3);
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

void DrawAboutArt(HDC dc, const RECT& area) {
    const double w = area.right - area.left, h = area.bottom - area.top;
    const double cx = area.left + w / 2, cy = area.top + h / 2;
    const double turn = -6 * 3.14159265358979 / 180;
    auto rotated = [&](double x, double y) {
        return POINT{static_cast<LONG>(std::lround(cx + x * std::cos(turn) - y * std::sin(turn))),
                     static_cast<LONG>(std::lround(cy + x * std::sin(turn) + y * std::cos(turn)))};
    };
    const double sw = w * 0.72, sh = h * 0.80;
    const double left = -sw / 2, top = -sh / 2;
    {
        // Shadow, then the sheet.
        POINT shadow[4], sheet[4];
        const double xs[] = {left, left + sw, left + sw, left};
        const double ys[] = {top, top, top + sh, top + sh};
        for (int i = 0; i < 4; ++i) {
            sheet[i] = rotated(xs[i], ys[i]);
            shadow[i] = POINT{sheet[i].x + 4, sheet[i].y + 4};
        }
        Pen none(dc, RGB(150, 150, 150), 1);
        {
            Brush grey(dc, RGB(150, 150, 150));
            Polygon(dc, shadow, 4);
        }
        Pen edge(dc, RGB(0x9A, 0x8C, 0x6A), 1);
        Brush paper(dc, RGB(0xFB, 0xF6, 0xE6));
        Polygon(dc, sheet, 4);
    }
    // Lines of handwriting: small loops along each line.
    Pen ink(dc, RGB(0x1B, 0x2A, 0x6B), 1);
    for (int line = 0; line < 7; ++line) {
        const double y = top + 22 + line * 17;
        const double length = sw - 20 - (line % 3) * 14 - (line == 6 ? 40 : 0);
        std::vector<POINT> writing;
        for (double x = 0; x <= length; x += 1.0) {
            const double t = x / 4.2 + line;
            writing.push_back(
                rotated(left + 10 + x + 2.2 * std::sin(t), y - 3.6 * std::fabs(std::sin(t * 0.5))));
        }
        Polyline(dc, writing.data(), static_cast<int>(writing.size()));
    }
    // The quill across the lower right corner.
    const double qx = area.left + w * 0.70, qy = area.top + h * 0.64;
    const double q = -50 * 3.14159265358979 / 180;
    auto quill = [&](double x, double y) {
        return POINT{static_cast<LONG>(std::lround(qx + x * std::cos(q) - y * std::sin(q))),
                     static_cast<LONG>(std::lround(qy + x * std::sin(q) + y * std::cos(q)))};
    };
    std::vector<POINT> feather;
    for (int i = 0; i <= 20; ++i) { // right edge, tip to top
        const double t = i / 20.0;
        feather.push_back(quill(10 * std::sin(t * 3.14159265358979) + 8 * t, -96 * t));
    }
    for (int i = 20; i >= 0; --i) { // left edge, top back to the tip
        const double t = i / 20.0;
        feather.push_back(quill(-7 * std::sin(t * 3.14159265358979) + 8 * t, -96 * t));
    }
    {
        Pen edge(dc, RGB(0x6B, 0x5A, 0x3A), 1);
        Brush vane(dc, RGB(0xF3, 0xEE, 0xE2));
        Polygon(dc, feather.data(), static_cast<int>(feather.size()));
    }
    Pen barbs(dc, RGB(0xB8, 0xA8, 0x86), 1);
    for (int i = 1; i < 9; ++i) {
        const double y = -i * 10.0;
        POINT a = quill(1.5, y), b = quill(8 - std::fabs(i - 5.0), y - 8),
              c = quill(-6 + std::fabs(i - 5.0) * 0.6, y - 7);
        Line(dc, a.x, a.y, b.x, b.y);
        Line(dc, a.x, a.y, c.x, c.y);
    }
    Pen shaft(dc, RGB(0x3A, 0x30, 0x20), 2);
    POINT s0 = quill(0, 14), s1 = quill(2, -80);
    Line(dc, s0.x, s0.y, s1.x, s1.y);
}

} // namespace veska::win32
