// The saver's windows and monitors: what a front end opens, what its windows
// report, and the monitors that come and go while the saver runs.
#pragma once

#include "ports/Canvas.h"
#include "ports/Screen.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veska {

// What the saver's windows report. Each front end maps its own events onto
// these; the host decides which of them matter.
enum class WindowMessage {
    KeyDown, // any key press (repeats included)
    KeyUp,
    SysKeyDown, // a key pressed with Alt, or F10 (Windows)
    SysKeyUp,
    LeftButtonDown,
    RightButtonDown,
    MiddleButtonDown,
    ButtonUp, // any button release
    Close,    // a request to close: the window's close button, SIGTERM, SIGINT
    Destroy,
    Other, // any other button, the wheel
};

// Receives a window's messages and pointer moves (in window pixels).
class WindowListener {
public:
    virtual ~WindowListener() = default;
    virtual void OnMessage(WindowMessage message) = 0;
    virtual void OnMouseMove(std::int32_t x, std::int32_t y) = 0;
};

// A window the saver draws into. What is drawn stays visible: the window
// repaints it when it is uncovered.
class Surface {
public:
    virtual ~Surface() = default;
    virtual Canvas& PageCanvas() = 0;
    // The size of the page in device pixels.
    virtual ScreenSize PageSize() = 0;
    // Device pixels per logical pixel: 2 on a screen scaled to 200 %. Pens
    // and writing grow by it, so a page looks the same at any scale.
    virtual double PixelRatio() { return 1; }
    virtual NativeHandle Handle() = 0;
    // Calls `resized` with the new page size whenever the window changes
    // size under the run (XScreenSaver's window after a monitor change); the
    // page is then black until the run draws a new one. Windows that keep
    // their size never call it.
    virtual void WatchResize(std::function<void(ScreenSize)> resized) { (void)resized; }
};

// Hears of the full-screen windows of monitors that come or go while the
// saver runs (FrontEnd::WatchExtraSaverWindows).
class ExtraWindowWatcher {
public:
    virtual ~ExtraWindowWatcher() = default;
    // A monitor came: its full-screen window, shown, its input going to the
    // run's listener. Another thread may draw on it from now on, as on the
    // windows of OpenExtraSaverWindows.
    virtual void Opened(std::unique_ptr<Surface> window) = 0;
    // The monitor of `window` (one of OpenExtraSaverWindows or Opened) went,
    // or the window can no longer be shown: before this returns, the drawing
    // on it has ended and the window is destroyed.
    virtual void Closing(Surface& window) = 0;
};

// The windows and dialogs of a front end.
class FrontEnd {
public:
    virtual ~FrontEnd() = default;
    virtual void SetApplicationTitle(const std::string& title) = 0;
    // Tells the system that a screen saver is running, or no longer is.
    virtual void SetScreenSaverRunning(bool running) = 0;
    // The settings dialog, shown modally.
    virtual void ShowSettingsDialog() = 0;
    // The full-screen saver window: borderless, on top, covering the
    // primary screen, black, without cursor, shown. Every key, button and
    // close request and every pointer move goes to `listener`.
    virtual std::unique_ptr<Surface> OpenSaverWindow(WindowListener& listener) = 0;
    // One more full-screen window for every monitor besides the primary, in
    // the system's order; their input goes to `listener` as well. Another
    // thread draws on each window's canvas while this thread runs the
    // application's events: the front end shows the drawing from here.
    virtual std::vector<std::unique_ptr<Surface>> OpenExtraSaverWindows(WindowListener& listener) {
        (void)listener;
        return {};
    }
    // From now on reports to `watcher` (null: to nobody) the monitors that
    // come or go, on this thread while it processes the application's
    // events; the windows of new monitors send their input to `listener`.
    // Front ends whose monitors stay as they were at the start ignore it.
    virtual void WatchExtraSaverWindows(WindowListener& listener, ExtraWindowWatcher* watcher) {
        (void)listener;
        (void)watcher;
    }
    // A child window of the parent's size inside the foreign window
    // `parent`, taking no input. `listener` hears when it is closed or
    // destroyed. Null when no window can be made.
    virtual std::unique_ptr<Surface> OpenPreviewWindow(NativeHandle parent,
                                                       WindowListener& listener) = 0;
    // An ordinary window with a page of `size` (logical pixels; none: the
    // size DefaultTryOutSize gives for the primary screen), for trying the
    // saver out. Null where the system has no such window.
    virtual std::unique_ptr<Surface> OpenTryOutWindow(WindowListener& listener,
                                                      std::optional<ScreenSize> size) {
        (void)listener;
        (void)size;
        return nullptr;
    }
    // The full-size page in the window a screen-saver daemon gives its hacks
    // (XScreenSaver names it in $XSCREENSAVER_WINDOW; else the root window),
    // taking no input. Null where the system has none; raises Exception
    // when the window named does not exist.
    virtual std::unique_ptr<Surface> OpenHackWindow(WindowListener& listener) {
        (void)listener;
        return nullptr;
    }
};

// Where the system's requests to close the program go (SIGTERM, SIGINT and
// SIGHUP on Linux): to the listener of the window that shows the run, or,
// while there is none, to whatever modal dialog is open.
class CloseRequests {
public:
    virtual ~CloseRequests() = default;
    // Null for nowhere.
    virtual void SetListener(WindowListener* listener) = 0;
};

} // namespace veska
