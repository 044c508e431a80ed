// The Linux front end's windows: the full-screen saver window, the preview
// child inside a foreign window, the window for trying the saver out, and the
// settings dialog.
#pragma once

#include <memory>

#include "platform/Platform.h"
#include "platform/qt/CloseSignals.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/QtSystem.h"
#include "platform/qt/X11Windows.h"

namespace veska {

class QtFrontEnd : public FrontEnd {
public:
    // Connects to the display; raises Exception when it cannot.
    QtFrontEnd(QtApplication& app, QtSystem& system, CloseSignals& closeSignals);

    void SetApplicationTitle(const std::string& title) override;
    // Linux has no system-wide flag for this.
    void SetScreenSaverRunning(bool) override {}
    void ShowSettingsDialog() override;
    std::unique_ptr<Surface> OpenSaverWindow(WindowListener& listener) override;
    // One for every QScreen besides the primary.
    std::vector<std::unique_ptr<Surface>> OpenExtraSaverWindows(WindowListener& listener) override;
    // Also serves XScreenSaver's window (--root) and --window-id. Raises
    // Exception when `parent` does not exist.
    std::unique_ptr<Surface> OpenPreviewWindow(NativeHandle parent,
                                               WindowListener& listener) override;

    // An ordinary window with a page of `size`, for trying the saver out.
    std::unique_ptr<Surface> OpenTryOutWindow(WindowListener& listener, ScreenSize size);

    // The window XScreenSaver names in $XSCREENSAVER_WINDOW, else the root
    // window.
    NativeHandle XScreenSaverWindow();

    // Qt's platform is X11 (xcb). Elsewhere (Qt's Wayland plugin) the saver's
    // own windows are painted through Qt, and foreign windows are out of
    // reach.
    static bool OnX11();

private:
    QtApplication& app_;
    QtSystem& system_;
    CloseSignals& closeSignals_;
    // Opened when a window is first made: modes that show nothing run
    // without a display. Raises Exception where Qt's platform is not X11.
    X11Windows& X11();
    // The connection pages go through; null where Qt's platform is not X11.
    X11Windows* PixelsThroughX11();
    std::unique_ptr<X11Windows> x11_;
};

} // namespace veska
