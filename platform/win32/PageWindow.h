// A window the saver writes on. Strokes go as antialiased ink into a page
// bitmap of the same size; what changed goes to the window before the
// application sleeps (some thirty times a second while the pen moves), and the
// window repaints whatever is uncovered from the bitmap.
#pragma once

#include "ink/InkCanvas.h"
#include "ink/PageAhead.h"
#include "platform/win32/GdiplusInk.h"
#include "platform/win32/Win32.h"
#include "ports/Windows.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace veska::win32 {

class PageWindow final : public Surface {
public:
    // Takes over `window`, which is `size` pixels; `ownsWindow` says whether
    // it is destroyed with this object. `listener` hears its messages. A page
    // that a worker thread draws ahead of time (a further monitor's) has a
    // `wake` for the window's thread: its calls wait until they are due.
    PageWindow(HWND window, ScreenSize size, bool ownsWindow, WindowListener& listener,
               std::function<void(std::int64_t due)> wake = {});
    ~PageWindow() override;
    PageWindow(const PageWindow&) = delete;
    PageWindow& operator=(const PageWindow&) = delete;

    Canvas& PageCanvas() override {
        return ahead_ ? ahead_->WorkerCanvas() : static_cast<Canvas&>(canvas_);
    }
    ScreenSize PageSize() override { return size_; }
    // The window's DPI / 96.
    double PixelRatio() override;
    NativeHandle Handle() override { return reinterpret_cast<NativeHandle>(window_); }

    HWND Window() const { return window_; }
    WindowListener* Listener() const { return listener_; }

    // The window procedures' share: paint from the bitmap.
    void Paint();
    // Puts what changed on every page window into its window, with the
    // calls of pages drawn ahead that are due at `now`.
    static void ShowAllChanges(std::int64_t now);
    // When the first call waiting on any page is due; ScheduledCanvas::kNothing
    // when none waits.
    static std::int64_t NextDue();

    // A posted close message reaches the message hook and then the window
    // procedure; it must count once.
    void NoteCloseSeenByHook() { closeSeenByHook_ = true; }
    bool TakeCloseSeenByHook() { return std::exchange(closeSeenByHook_, false); }

    // The object behind a window made for one, or null.
    static PageWindow* Of(HWND window);

private:
    // The ink, touched by the window's thread only. A fill drawn there shows
    // at once, so that a fresh page appears whole; one played from a page
    // drawn ahead shows with the calls played with it.
    class PageInk final : public InkCanvas {
    public:
        PageInk(PageWindow& owner, GdiplusInk& ink, ScreenSize size)
            : InkCanvas(ink, size.Width, size.Height), owner_(owner) {}
        void FillRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                      TColor color) override {
            InkCanvas::FillRect(left, top, right, bottom, color);
            if (!owner_.ahead_) owner_.ShowChanges(0);
        }

    private:
        PageWindow& owner_;
    };

    void ShowChanges(std::int64_t now);

    HWND window_;
    ScreenSize size_;
    bool ownsWindow_;
    WindowListener* listener_;
    HDC windowDc_;
    GdiplusInk ink_;
    PageInk canvas_;
    std::unique_ptr<PageAhead> ahead_;
    bool closeSeenByHook_ = false;
};

// The message a window of ours passes on to the run's input rules, if any.
bool ToWindowMessage(UINT msg, WindowMessage& message);

} // namespace veska::win32
