// The interfaces through which the portable code reaches the platform. Each
// front end (the in-memory raster, Qt on Linux, Win32 on Windows) implements
// them; nothing above this header knows which one it runs on.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace veska {

// A colour as Windows stores it: 0x00BBGGRR, red in the low byte.
using TColor = std::uint32_t;

// A drawing surface with GDI's line rules: whole pixels, and a LineTo that
// leaves out its end point.
// A point of a canvas, in pixels.
struct CanvasPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

class Canvas {
public:
    virtual ~Canvas() = default;
    // Fills the rectangle [left, right) x [top, bottom) with the colour.
    virtual void FillRect(std::int32_t left, std::int32_t top, std::int32_t right,
                          std::int32_t bottom, TColor color) = 0;
    virtual void SetPenColor(TColor color) = 0;
    virtual void SetPenWidth(std::int32_t width) = 0;
    virtual void MoveTo(std::int32_t x, std::int32_t y) = 0;
    // Draws from the current position to (x, y), excluding (x, y), which
    // becomes the current position.
    virtual void LineTo(std::int32_t x, std::int32_t y) = 0;
    // The stroke about to be drawn from the current position, before its
    // first step: the points of its LineTo calls, in order. A canvas that
    // paints a whole stroke at once may use it; the drawing itself still
    // comes LineTo by LineTo, and may end early.
    virtual void PlanStroke(std::span<const CanvasPoint> /*points*/) {}
    // A pointed pen for the strokes from now on: a hairline `hairWidth`
    // pixels wide on upstrokes and joins that swells to `fullWidth` pixels on
    // strokes going down. A full width not above the hairline is the pen of
    // SetPenWidth again. A canvas with one-pixel line rules keeps that pen.
    virtual void SetPenShade(double /*hairWidth*/, double /*fullWidth*/) {}
    // The calls that follow are due on the screen at `due`, in microseconds
    // of the steady clock. A canvas drawn ahead of the screen holds them back
    // until then; the others draw at once.
    virtual void ShowAt(std::int64_t /*due*/) {}
};

// What the stroke drawer needs from the run that hosts it: pauses in which
// the application's events are processed, and the stop request.
class Pacer {
public:
    virtual ~Pacer() = default;
    // A pause of `pumpRuns` runs of the message pump. Front ends wait for
    // events (dispatching each as it arrives) for pumpRuns microseconds
    // instead of spinning.
    virtual void Pause(std::int64_t pumpRuns) = 0;
    // The host-wide stop request.
    virtual bool StopRequested() const = 0;
    // Asks the host to confirm a pending stop request; true ends the drawing.
    virtual bool ConfirmStop() = 0;
};

// ---------------------------------------------------------------------------
// Application services: what the saver's host needs from the system it runs
// on, beyond drawing.

// A window as the system names it: an HWND on Windows, an X11 window id on
// Linux. Command lines and foreign windows pass these around as numbers.
using NativeHandle = std::intptr_t;

struct ScreenSize {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

// The application's event loop and clocks.
class Application {
public:
    virtual ~Application() = default;
    // Dispatches every pending event; input handlers run inside this call.
    virtual void ProcessPendingEvents() = 0;
    // Sleeps until an event arrives or the clock of NowMicroseconds reaches
    // `deadline`, dispatching what is pending already and what arrives. Returns early on any event,
    // so callers loop until their own condition holds.
    virtual void WaitForEvents(std::int64_t deadline) = 0;
    // A monotonic clock in microseconds, for deadlines.
    virtual std::int64_t NowMicroseconds() = 0;
    // The system's millisecond tick counter; it wraps after 2^32 ms.
    virtual std::uint32_t TickCount() = 0;
    // In device pixels.
    virtual ScreenSize PrimaryScreenSize() = 0;
};

// Proof that this process is the only one running under a name. The system
// releases it when the process ends, however it ends.
class InstanceLock {
public:
    virtual ~InstanceLock() = default;
};

// An entry point looked up in a library. Callers cast it back to its type.
using ProcAddress = void (*)();

// A library loaded at run time; unloaded when destroyed.
class OptionalLibrary {
public:
    virtual ~OptionalLibrary() = default;
    // Null when the library has no such entry.
    virtual ProcAddress Lookup(const std::string& entry) = 0;
};

// The folders a system offers beyond the executable's own.
struct UserFolders {
    // Where the user's own files go; empty when the system names none.
    std::filesystem::path Config;
    // Read-only data, in the order they are searched after the executable's
    // folder.
    std::vector<std::filesystem::path> Data;
};

// Process-wide services of the system.
class System {
public:
    virtual ~System() = default;
    // Null when another process holds the lock of that name.
    virtual std::unique_ptr<InstanceLock> LockInstance(const std::string& name) = 0;
    // Loads one of the system's own libraries by file name, only from the
    // system's library folder, never from the program's folder or the
    // current one. Null when it is not there.
    virtual std::unique_ptr<OptionalLibrary> LoadSystemLibrary(const std::string& fileName) = 0;
    virtual void OpenUrl(const std::string& url) = 0;
    // A modal message with an OK button. Lines are separated by CR, LF or
    // both. The text is UTF-8.
    virtual void ShowMessage(const std::string& text) = 0;
    // The running program's full path.
    virtual std::string ExecutablePath() = 0;
    // The user's and the system's folders for Veska's files.
    virtual UserFolders Folders() = 0;
};

// ---------------------------------------------------------------------------
// The saver's windows.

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
};

// ---------------------------------------------------------------------------
// Starting runs when the session is idle (veska --idle).

// Hears the session turn idle and active again.
class IdleListener {
public:
    virtual ~IdleListener() = default;
    // No input for the watched time, with nothing holding idling off (a
    // playing video): once per idle period.
    virtual void OnIdle() = 0;
    // Input again after an idle period.
    virtual void OnActive() = 0;
};

// The session's own report of idle time: a compositor's protocol, the
// desktop's service on the session bus, the X server's screen-saver
// extension. It reports to its IdleListener from the application's events.
class IdleSource {
public:
    virtual ~IdleSource() = default;
    // What it watches through, for messages.
    virtual std::string Name() const = 0;
    // The session it watched has ended: its connection is gone.
    virtual bool Lost() const = 0;
};

// Full-screen runs, each in a process of its own.
class SaverRuns {
public:
    virtual ~SaverRuns() = default;
    // Starts a run; false, after a line on stderr, when it cannot.
    virtual bool Start() = 0;
    // The run started last is still going.
    virtual bool Running() = 0;
    // Asks a run that is going to close (it stores its poem number, as on
    // any close) and waits for it to end.
    virtual void Stop() = 0;
};

} // namespace veska
