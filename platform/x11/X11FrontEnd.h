// The front end on an X server: Qt's windows (QtFrontEnd), their pixels put
// straight into the window over the front end's own X connection, and the
// pages inside windows of other programs: the preview of /p and
// --window-id, and XScreenSaver's window of --root.
#pragma once

#include <memory>

#include "platform/qt/QtFrontEnd.h"
#include "platform/x11/X11Windows.h"

namespace veska {

class X11FrontEnd : public QtFrontEnd {
public:
    using QtFrontEnd::QtFrontEnd;

    // Raises Exception when `parent` does not exist.
    std::unique_ptr<Surface> OpenPreviewWindow(NativeHandle parent,
                                               WindowListener& listener) override;
    // $XSCREENSAVER_WINDOW, else the root window.
    std::unique_ptr<Surface> OpenHackWindow(WindowListener& listener) override;

protected:
    std::unique_ptr<PageSink> PainterFor(PageWindow& window) override;

private:
    // Opened when a window is first made: modes that show nothing run
    // without a display.
    X11Windows& X11();
    std::unique_ptr<X11Windows> x11_;
};

} // namespace veska
