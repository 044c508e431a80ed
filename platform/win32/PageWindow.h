// A window the saver writes on. Strokes go as antialiased ink into a page
// bitmap of the same size; what changed goes to the window before the
// application sleeps (some thirty times a second while the pen moves), and the
// window repaints whatever is uncovered from the bitmap.
#pragma once

#include "platform/Platform.h"
#include "platform/memory/InkCanvas.h"
#include "platform/memory/LockedInkCanvas.h"
#include "platform/win32/GdiplusInk.h"
#include "platform/win32/Win32.h"

#include <memory>
#include <mutex>
#include <utility>

namespace veska::win32 {

class PageWindow final : public Surface {
public:
    // Takes over `window`, which is `size` pixels; `ownsWindow` says whether
    // it is destroyed with this object. `listener` hears its messages.
    PageWindow(HWND window, ScreenSize size, bool ownsWindow, WindowListener& listener);
    ~PageWindow() override;
    PageWindow(const PageWindow&) = delete;
    PageWindow& operator=(const PageWindow&) = delete;

    Canvas& PageCanvas() override { return canvas_; }
    ScreenSize PageSize() override { return size_; }
    // The window's DPI / 96.
    double PixelRatio() override;
    NativeHandle Handle() override { return reinterpret_cast<NativeHandle>(window_); }

    HWND Window() const { return window_; }
    WindowListener* Listener() const { return listener_; }

    // The window procedures' share: paint from the bitmap.
    void Paint();
    // Puts what changed on every page window into its window.
    static void ShowAllChanges();

    // A posted close message reaches the message hook and then the window
    // procedure; it must count once.
    void NoteCloseSeenByHook() { closeSeenByHook_ = true; }
    bool TakeCloseSeenByHook() { return std::exchange(closeSeenByHook_, false); }

    // The object behind a window made for one, or null.
    static PageWindow* Of(HWND window);

private:
    // The ink. A page of a further monitor is drawn by a worker thread and
    // shown by the window's own thread: the mutex keeps them apart, and only
    // the window's thread touches the window. There a fill shows at once, so
    // that a fresh page appears whole.
    class PageInk final : public LockedInkCanvas {
    public:
        PageInk(PageWindow& owner, GdiplusInk& ink, ScreenSize size)
            : LockedInkCanvas(ink, size.Width, size.Height), owner_(owner),
              windowThread_(GetCurrentThreadId()) {}
        void FillRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                      TColor color) override {
            LockedInkCanvas::FillRect(left, top, right, bottom, color);
            if (GetCurrentThreadId() == windowThread_) owner_.ShowChanges();
        }

    private:
        PageWindow& owner_;
        DWORD windowThread_;
    };

    void ShowChanges();

    HWND window_;
    ScreenSize size_;
    bool ownsWindow_;
    WindowListener* listener_;
    HDC windowDc_;
    GdiplusInk ink_;
    PageInk canvas_;
    bool closeSeenByHook_ = false;
};

// The message a window of ours passes on to the run's input rules, if any.
bool ToWindowMessage(UINT msg, WindowMessage& message);

} // namespace veska::win32
