// A window the saver writes on. Every stroke goes to the window's device
// context, so it shows at once, and to a bitmap of the same size, from which
// the window repaints whatever is uncovered.
#pragma once

#include "platform/Platform.h"
#include "platform/win32/GdiCanvas.h"
#include "platform/win32/Win32.h"

#include <memory>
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
    NativeHandle Handle() override { return reinterpret_cast<NativeHandle>(window_); }

    HWND Window() const { return window_; }
    WindowListener* Listener() const { return listener_; }

    // The window procedures' share: paint from the bitmap.
    void Paint();

    // A posted close message reaches the message hook and then the window
    // procedure; it must count once.
    void NoteCloseSeenByHook() { closeSeenByHook_ = true; }
    bool TakeCloseSeenByHook() { return std::exchange(closeSeenByHook_, false); }

    // The object behind a window made for one, or null.
    static PageWindow* Of(HWND window);

private:
    // Forwards every call to the window and to the bitmap.
    class Mirror final : public Canvas {
    public:
        Mirror(HDC screen, HDC bitmap) : screen_(screen), bitmap_(bitmap) {}
        void FillRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                      TColor color) override;
        void SetPenColor(TColor color) override;
        void SetPenWidth(std::int32_t width) override;
        void MoveTo(std::int32_t x, std::int32_t y) override;
        void LineTo(std::int32_t x, std::int32_t y) override;

    private:
        GdiCanvas screen_;
        GdiCanvas bitmap_;
    };

    HWND window_;
    ScreenSize size_;
    bool ownsWindow_;
    WindowListener* listener_;
    HDC windowDc_;
    HDC bitmapDc_;
    HBITMAP bitmap_;
    HGDIOBJ originalBitmap_;
    Mirror canvas_;
    bool closeSeenByHook_ = false;
};

// The message a window of ours passes on to the run's input rules, if any.
bool ToWindowMessage(UINT msg, WindowMessage& message);

} // namespace veska::win32
