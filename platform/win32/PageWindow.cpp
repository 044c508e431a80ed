#include "platform/win32/PageWindow.h"

namespace veska::win32 {
namespace {

HBITMAP MakeBitmap(HDC windowDc, ScreenSize size) {
    return CreateCompatibleBitmap(windowDc, size.Width > 0 ? size.Width : 1,
                                  size.Height > 0 ? size.Height : 1);
}

} // namespace

PageWindow::PageWindow(HWND window, ScreenSize size, bool ownsWindow, WindowListener& listener)
    : window_(window), size_(size), ownsWindow_(ownsWindow), listener_(&listener),
      windowDc_(GetDC(window)), bitmapDc_(CreateCompatibleDC(windowDc_)),
      bitmap_(MakeBitmap(windowDc_, size)), originalBitmap_(SelectObject(bitmapDc_, bitmap_)),
      canvas_(windowDc_, bitmapDc_) {
    // Black until the first page is filled, like the window itself.
    RECT all{0, 0, size.Width, size.Height};
    ::FillRect(bitmapDc_, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

PageWindow::~PageWindow() {
    // Messages that come after this (the window's own destruction) reach no one.
    listener_ = nullptr;
    if (IsWindow(window_)) SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    SelectObject(bitmapDc_, originalBitmap_);
    DeleteObject(bitmap_);
    DeleteDC(bitmapDc_);
    ReleaseDC(window_, windowDc_);
    if (ownsWindow_ && IsWindow(window_)) DestroyWindow(window_);
}

void PageWindow::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window_, &ps);
    const RECT& r = ps.rcPaint;
    BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, bitmapDc_, r.left, r.top,
           SRCCOPY);
    EndPaint(window_, &ps);
}

PageWindow* PageWindow::Of(HWND window) {
    return reinterpret_cast<PageWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void PageWindow::Mirror::FillRect(std::int32_t left, std::int32_t top, std::int32_t right,
                                  std::int32_t bottom, TColor color) {
    screen_.FillRect(left, top, right, bottom, color);
    bitmap_.FillRect(left, top, right, bottom, color);
}

void PageWindow::Mirror::SetPenColor(TColor color) {
    screen_.SetPenColor(color);
    bitmap_.SetPenColor(color);
}

void PageWindow::Mirror::SetPenWidth(std::int32_t width) {
    screen_.SetPenWidth(width);
    bitmap_.SetPenWidth(width);
}

void PageWindow::Mirror::MoveTo(std::int32_t x, std::int32_t y) {
    screen_.MoveTo(x, y);
    bitmap_.MoveTo(x, y);
}

void PageWindow::Mirror::LineTo(std::int32_t x, std::int32_t y) {
    screen_.LineTo(x, y);
    bitmap_.LineTo(x, y);
}

bool ToWindowMessage(UINT msg, WindowMessage& message) {
    switch (msg) {
    case WM_KEYDOWN:
        message = WindowMessage::KeyDown;
        return true;
    case WM_KEYUP:
        message = WindowMessage::KeyUp;
        return true;
    case WM_SYSKEYDOWN:
        message = WindowMessage::SysKeyDown;
        return true;
    case WM_SYSKEYUP:
        message = WindowMessage::SysKeyUp;
        return true;
    case WM_LBUTTONDOWN:
        message = WindowMessage::LeftButtonDown;
        return true;
    case WM_RBUTTONDOWN:
        message = WindowMessage::RightButtonDown;
        return true;
    case WM_MBUTTONDOWN:
        message = WindowMessage::MiddleButtonDown;
        return true;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_XBUTTONUP:
        message = WindowMessage::ButtonUp;
        return true;
    case WM_XBUTTONDOWN:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        message = WindowMessage::Other;
        return true;
    case WM_CLOSE:
        message = WindowMessage::Close;
        return true;
    case WM_DESTROY:
        message = WindowMessage::Destroy;
        return true;
    default:
        return false;
    }
}

} // namespace veska::win32
