#include "platform/x11/X11FrontEnd.h"

#include <QLoggingCategory>
#include <QWindow>
#include <cstdlib>

#include "base/Errors.h"
#include "host/cli/CommandLine.h"
#include "platform/qt/QtSurface.h"

namespace veska {

X11Windows& X11FrontEnd::X11() {
    if (!x11_) x11_ = std::make_unique<X11Windows>();
    return *x11_;
}

std::unique_ptr<PageSink> X11FrontEnd::PainterFor(PageWindow& window) {
    window.create();
    return std::make_unique<X11PagePainter>(X11(), static_cast<NativeHandle>(window.winId()));
}

std::unique_ptr<Surface> X11FrontEnd::OpenPreviewWindow(NativeHandle parent,
                                                        WindowListener& listener) {
    const std::optional<ScreenSize> size = X11().WindowSize(parent);
    if (!size) throw Exception("Window " + std::to_string(parent) + " does not exist");
    // The page ends with its parent; Qt's complaints about the window that
    // went with it are of no interest then.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.xcb*=false"));
    QWindow* foreign = QWindow::fromWinId(static_cast<WId>(parent));
    const double ratio = foreign->devicePixelRatio();
    auto surface = std::make_unique<QtSurface>(App(), Closes(), listener,
                                               PageWindow::Kind::Embedded, *size, ratio);
    PageWindow& window = surface->Window();
    window.setParent(foreign);
    window.setGeometry(QRect(QPoint(0, 0), LogicalSize(*size, ratio)));
    surface->Create(PainterFor(window));
    X11().WatchDestroy(parent, [&listener] { listener.OnMessage(WindowMessage::Destroy); });
    // XScreenSaver resizes its window when a monitor comes or goes.
    QtSurface* page = surface.get();
    X11().WatchResize([page](ScreenSize size) { page->Resize(size); });
    surface->OnDestroy([this] { X11().WatchResize(nullptr); });
    ShowAndSettle(window, /*primary=*/true);
    return surface;
}

std::unique_ptr<Surface> X11FrontEnd::OpenHackWindow(WindowListener& listener) {
    NativeHandle target = 0;
    if (const char* named = std::getenv("XSCREENSAVER_WINDOW"); named != nullptr && *named) {
        target = ParseXWindowId(named);
    } else {
        target = X11().DefaultRoot();
    }
    return OpenPreviewWindow(target, listener);
}

} // namespace veska
