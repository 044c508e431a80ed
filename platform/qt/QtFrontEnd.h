// The front end of Qt's own windows: the full-screen saver window on every
// monitor, the window for trying the saver out, and the settings dialog. On
// Qt's Wayland plugin (a compositor without the layer shell) this is the
// whole front end; on X11 the X11 front end (platform/x11) adds what needs
// the X server itself.
#pragma once

#include <memory>

#include "platform/qt/PageSink.h"
#include "platform/qt/PageWindow.h"
#include "platform/qt/QtApplication.h"
#include "ports/System.h"
#include "ports/Windows.h"

namespace veska {

class QtFrontEnd : public FrontEnd {
public:
    QtFrontEnd(QtApplication& app, System& system, CloseRequests& closeRequests);

    void SetApplicationTitle(const std::string& title) override;
    // Linux has no system-wide flag for this.
    void SetScreenSaverRunning(bool) override {}
    void ShowSettingsDialog() override;
    std::unique_ptr<Surface> OpenSaverWindow(WindowListener& listener) override;
    // One for every QScreen besides the primary.
    std::vector<std::unique_ptr<Surface>> OpenExtraSaverWindows(WindowListener& listener) override;
    // Raises Exception: a window of another program is out of Qt's reach.
    std::unique_ptr<Surface> OpenPreviewWindow(NativeHandle parent,
                                               WindowListener& listener) override;
    std::unique_ptr<Surface> OpenTryOutWindow(WindowListener& listener,
                                              std::optional<ScreenSize> size) override;

    // Qt's platform is X11 (xcb). There the saver's full-screen window
    // takes the keyboard and the pointer itself; elsewhere the compositor
    // gives them to the active window.
    static bool OnX11();

protected:
    // Makes `window` on the window system and the painter its frames go
    // through: Qt's backing store here.
    virtual std::unique_ptr<PageSink> PainterFor(PageWindow& window);
    // Lets the window appear and, for the full-screen window on X11, take
    // the keyboard and the pointer (`primary`: the run's own window, not a
    // further monitor's, which leaves both to the primary's). Gives up after
    // a while: a saver that cannot grab still runs.
    void ShowAndSettle(PageWindow& window, bool primary);

    QtApplication& App() { return app_; }
    CloseRequests& Closes() { return closeRequests_; }

private:
    QtApplication& app_;
    System& system_;
    CloseRequests& closeRequests_;
};

} // namespace veska
