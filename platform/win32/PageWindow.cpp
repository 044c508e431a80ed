#include "platform/win32/PageWindow.h"

#include <algorithm>
#include <vector>

namespace veska::win32 {
namespace {

// The page windows alive on this thread, in the order they were made.
std::vector<PageWindow*>& Shown() {
    static std::vector<PageWindow*> windows;
    return windows;
}

} // namespace

PageWindow::PageWindow(HWND window, ScreenSize size, bool ownsWindow, WindowListener& listener,
                       std::function<void(std::int64_t)> wake)
    : window_(window), size_(size), ownsWindow_(ownsWindow), listener_(&listener),
      windowDc_(GetDC(window)), ink_(size.Width, size.Height), canvas_(*this, ink_, size) {
    if (wake) ahead_ = std::make_unique<PageAhead>(canvas_, std::move(wake));
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    Shown().push_back(this);
}

PageWindow::~PageWindow() {
    auto& shown = Shown();
    shown.erase(std::remove(shown.begin(), shown.end(), this), shown.end());
    // Messages that come after this (the window's own destruction) reach no one.
    listener_ = nullptr;
    if (IsWindow(window_)) SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    ReleaseDC(window_, windowDc_);
    if (ownsWindow_ && IsWindow(window_)) DestroyWindow(window_);
}

double PageWindow::PixelRatio() {
    // Windows 10's per-window DPI; older systems have one DPI for all.
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow =
        reinterpret_cast<GetDpiForWindowFn>(reinterpret_cast<void (*)()>(
            GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    UINT dpi = getDpiForWindow != nullptr ? getDpiForWindow(window_) : 0;
    if (dpi == 0) dpi = static_cast<UINT>(GetDeviceCaps(windowDc_, LOGPIXELSX));
    return dpi > 0 ? dpi / 96.0 : 1.0;
}

void PageWindow::ShowChanges(std::int64_t now) {
    if (ahead_) ahead_->PlayDue(now);
    canvas_.Commit();
    const RECT r = ink_.TakeChanged();
    if (IsRectEmpty(&r)) return;
    BitBlt(windowDc_, r.left, r.top, r.right - r.left, r.bottom - r.top, ink_.Dc(), r.left, r.top,
           SRCCOPY);
}

void PageWindow::ShowAllChanges(std::int64_t now) {
    for (PageWindow* page : Shown())
        page->ShowChanges(now);
}

std::int64_t PageWindow::NextDue() {
    std::int64_t due = ScheduledCanvas::kNothing;
    for (const PageWindow* page : Shown()) {
        if (page->ahead_) due = std::min(due, page->ahead_->NextDue());
    }
    return due;
}

void PageWindow::Paint() {
    canvas_.Commit();
    ink_.TakeChanged();
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window_, &ps);
    const RECT& r = ps.rcPaint;
    BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, ink_.Dc(), r.left, r.top,
           SRCCOPY);
    EndPaint(window_, &ps);
}

PageWindow* PageWindow::Of(HWND window) {
    return reinterpret_cast<PageWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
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
