#include "platform/win32/SaverWindows.h"

#include "host/MonitorPages.h"
#include "platform/win32/Monitors.h"
#include "platform/win32/PageWindow.h"

#include <windowsx.h>

namespace veska::win32 {
namespace {

constexpr wchar_t kSaverClass[] = L"VeskaSaverWindow";
constexpr wchar_t kPreviewClass[] = L"Veska";

LRESULT CALLBACK SaverWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    PageWindow* page = PageWindow::Of(window);
    WindowListener* listener = page ? page->Listener() : nullptr;
    switch (msg) {
    case WM_MOUSEMOVE:
        if (listener) listener->OnMouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_SETCURSOR:
        SetCursor(nullptr);
        return TRUE;
    case WM_ERASEBKGND:
        if (page) return 1; // the bitmap covers every pixel
        break;
    case WM_PAINT:
        if (!page) break;
        page->Paint();
        return 0;
    case WM_CLOSE:
        // Never closes by itself: the run decides, after the password check.
        if (page && !page->TakeCloseSeenByHook() && listener)
            listener->OnMessage(WindowMessage::Close);
        return 0;
    case WM_SYSCOMMAND:
        // The system must not start another saver over this one.
        if ((wParam & 0xFFF0) == SC_SCREENSAVE) return 0;
        break;
    default:
        break;
    }
    return DefWindowProcW(window, msg, wParam, lParam);
}

class SaverWindow final : public Surface {
public:
    SaverWindow(Win32Application& app, HWND window, ScreenSize size, WindowListener& listener)
        : app_(app), page_(window, size, /*ownsWindow=*/true, listener) {
        PageWindow* page = &page_;
        app_.SetMessageHook([page, &listener](const MSG& msg) {
            WindowMessage message;
            if (!ToWindowMessage(msg.message, message)) return;
            if (msg.message == WM_CLOSE && msg.hwnd == page->Window()) page->NoteCloseSeenByHook();
            listener.OnMessage(message);
        });
    }
    ~SaverWindow() override { app_.SetMessageHook(nullptr); }

    Canvas& PageCanvas() override { return page_.PageCanvas(); }
    ScreenSize PageSize() override { return page_.PageSize(); }
    double PixelRatio() override { return page_.PixelRatio(); }
    NativeHandle Handle() override { return page_.Handle(); }

private:
    Win32Application& app_;
    PageWindow page_;
};

} // namespace

namespace {

// The window of a further monitor. Input reaches the run through the
// primary window's message hook, which sees every message of the thread.
class ExtraSaverWindow final : public Surface {
public:
    // A worker thread draws on it ahead of time; `app`'s thread shows it.
    ExtraSaverWindow(Win32Application& app, HWND window, ScreenSize size, WindowListener& listener)
        : page_(window, size, /*ownsWindow=*/true, listener,
                [&app](std::int64_t due) { app.WakeFor(due); }) {}
    Canvas& PageCanvas() override { return page_.PageCanvas(); }
    ScreenSize PageSize() override { return page_.PageSize(); }
    double PixelRatio() override { return page_.PixelRatio(); }
    NativeHandle Handle() override { return page_.Handle(); }

private:
    PageWindow page_;
};

// A borderless topmost window over `area`, of the saver's class.
HWND CreateSaverWindow(const RECT& area) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW wc{};
    wc.lpfnWndProc = SaverWndProc;
    wc.hInstance = instance;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = kSaverClass;
    RegisterClassW(&wc); // already there from an earlier window: fine
    // A tool window: no taskbar entry while the saver runs.
    return CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kSaverClass, L"SaverForm", WS_POPUP,
                           area.left, area.top, area.right - area.left, area.bottom - area.top,
                           nullptr, nullptr, instance, nullptr);
}

// The monitors that get a page, the run's own first: the primary, or the
// monitor it lies within; monitors within another get none.
std::vector<Monitor> PagedMonitorList() {
    return PagedInOrder(CurrentMonitors(), [](const Monitor& m) {
        const RECT& r = m.Area;
        return MonitorArea{r.left, r.top, r.right - r.left, r.bottom - r.top};
    });
}

} // namespace

std::vector<std::unique_ptr<Surface>> OpenExtraSaverWindows(Win32Application& app,
                                                            WindowListener& listener) {
    std::vector<std::unique_ptr<Surface>> windows;
    const std::vector<Monitor> monitors = PagedMonitorList();
    for (std::size_t i = 1; i < monitors.size(); ++i) {
        const RECT& area = monitors[i].Area;
        HWND window = CreateSaverWindow(area);
        if (!window) continue;
        windows.push_back(std::make_unique<ExtraSaverWindow>(
            app, window, ScreenSize{area.right - area.left, area.bottom - area.top}, listener));
        ShowWindow(window, SW_SHOWNA);
        UpdateWindow(window);
    }
    return windows;
}

std::unique_ptr<Surface> OpenSaverWindow(Win32Application& app, WindowListener& listener) {
    const RECT area = PagedMonitorList().front().Area;
    const ScreenSize size{area.right - area.left, area.bottom - area.top};
    HWND window = CreateSaverWindow(area);
    if (!window) return nullptr;
    auto surface = std::make_unique<SaverWindow>(app, window, size, listener);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    SetFocus(window);
    SetCursor(nullptr);
    UpdateWindow(window);
    return surface;
}

LRESULT CALLBACK PreviewWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    PageWindow* page = PageWindow::Of(window);
    if (msg == WM_DESTROY || msg == WM_CLOSE) {
        PostQuitMessage(0);
        if (page && page->Listener())
            page->Listener()->OnMessage(msg == WM_DESTROY ? WindowMessage::Destroy
                                                          : WindowMessage::Close);
    } else if (msg == WM_PAINT && page) {
        // What was written stays when the display settings are uncovered.
        page->Paint();
        return 0;
    }
    return DefWindowProcW(window, msg, wParam, lParam);
}

std::unique_ptr<Surface> OpenPreviewWindow(HWND parent, WindowListener& listener) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW wc{};
    wc.style = CS_PARENTDC;
    wc.lpfnWndProc = PreviewWndProc;
    wc.hInstance = instance;
    wc.lpszClassName = kPreviewClass;
    if (!RegisterClassW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return nullptr;

    RECT rect;
    if (!GetWindowRect(parent, &rect)) return nullptr;
    const ScreenSize size{rect.right - rect.left, rect.bottom - rect.top};
    HWND window =
        CreateWindowExW(0, kPreviewClass, L"Saver", WS_CHILD | WS_VISIBLE | WS_DISABLED, 0, 0,
                        size.Width, size.Height, parent, nullptr, instance, nullptr);
    if (!window) return nullptr;
    // The display settings destroy the child with its parent; the run ends
    // then, and the process right after.
    return std::make_unique<PageWindow>(window, size, /*ownsWindow=*/false, listener);
}

} // namespace veska::win32
