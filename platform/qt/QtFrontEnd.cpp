#include "platform/qt/QtFrontEnd.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <cstdlib>

#include "base/Errors.h"
#include "host/ExtraModes.h"
#include "platform/qt/BackingCanvas.h"
#include "platform/qt/PageWindow.h"
#include "settings/FileLocations.h"

#ifdef VESKA_HAVE_SETTINGS_DIALOG
#include "platform/qt/dialog/SettingsDialog.h"
#endif

namespace veska {

namespace {

// One window with its page. Destroying it closes the window.
class QtSurface : public Surface {
public:
    QtSurface(QtApplication& app, CloseSignals& closeSignals, WindowListener& listener,
              PageWindow::Kind kind, ScreenSize page)
        : closeSignals_(closeSignals), window_(std::make_unique<PageWindow>(kind, listener)),
          canvas_(app, QSize(page.Width, page.Height)), page_(page) {
        window_->OnExposed([this] { canvas_.Repaint(); });
        closeSignals_.SetListener(&listener);
    }
    ~QtSurface() override {
        closeSignals_.SetListener(nullptr);
        window_->hide();
    }

    Canvas& PageCanvas() override { return canvas_; }
    ScreenSize PageSize() override { return page_; }
    NativeHandle Handle() override { return static_cast<NativeHandle>(window_->winId()); }

    PageWindow& Window() { return *window_; }
    // The window exists on the server from now on: frames may go to it.
    void Create(X11Windows& x11) {
        window_->create();
        canvas_.Show(std::make_unique<X11PagePainter>(x11, Handle()));
    }

private:
    CloseSignals& closeSignals_;
    std::unique_ptr<PageWindow> window_;
    BackingCanvas canvas_;
    ScreenSize page_;
};

// Lets the window appear and, for the full-screen window, take the keyboard
// and the pointer. Gives up after a while: a saver that cannot grab still
// runs.
void ShowAndSettle(QtApplication& app, PageWindow& window) {
    window.show();
    window.raise();
    if (window.WindowKind() != PageWindow::Kind::Embedded) window.requestActivate();
    QElapsedTimer waited;
    waited.start();
    const bool grab = window.WindowKind() == PageWindow::Kind::FullScreen;
    while (waited.elapsed() < 2000) {
        app.ProcessPendingEvents();
        if (window.isExposed() && (!grab || window.Grab())) return;
        app.WaitForEvents(app.NowMicroseconds() + 20000);
    }
}

} // namespace

QtFrontEnd::QtFrontEnd(QtApplication& app, QtSystem& system, CloseSignals& closeSignals)
    : app_(app), system_(system), closeSignals_(closeSignals) {}

X11Windows& QtFrontEnd::X11() {
    if (!x11_) x11_ = std::make_unique<X11Windows>();
    return *x11_;
}

void QtFrontEnd::SetApplicationTitle(const std::string& title) {
    QGuiApplication::setApplicationDisplayName(QString::fromStdString(title));
}

void QtFrontEnd::ShowSettingsDialog() {
#ifdef VESKA_HAVE_SETTINGS_DIALOG
    RunSettingsDialog(ParsPathsFor(ProgramLocations(system_)));
#endif
}

std::unique_ptr<Surface> QtFrontEnd::OpenSaverWindow(WindowListener& listener) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->geometry() : QRect(0, 0, 640, 480);
    auto surface =
        std::make_unique<QtSurface>(app_, closeSignals_, listener, PageWindow::Kind::FullScreen,
                                    ScreenSize{area.width(), area.height()});
    PageWindow& window = surface->Window();
    // Without a window manager a full-screen request is ignored, so the
    // window is given the screen's geometry itself.
    window.setGeometry(area);
    window.setWindowState(Qt::WindowFullScreen);
    surface->Create(X11());
    ShowAndSettle(app_, window);
    return surface;
}

std::unique_ptr<Surface> QtFrontEnd::OpenPreviewWindow(NativeHandle parent,
                                                       WindowListener& listener) {
    const std::optional<ScreenSize> size = X11().WindowSize(parent);
    if (!size) throw Exception("Window " + std::to_string(parent) + " does not exist");
    // The page ends with its parent; Qt's complaints about the window that
    // went with it are of no interest then.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.xcb*=false"));
    auto surface = std::make_unique<QtSurface>(app_, closeSignals_, listener,
                                               PageWindow::Kind::Embedded, *size);
    PageWindow& window = surface->Window();
    window.setParent(QWindow::fromWinId(static_cast<WId>(parent)));
    window.setGeometry(0, 0, size->Width, size->Height);
    surface->Create(X11());
    X11().WatchDestroy(parent, [&listener] { listener.OnMessage(WindowMessage::Destroy); });
    ShowAndSettle(app_, window);
    return surface;
}

std::unique_ptr<Surface> QtFrontEnd::OpenTryOutWindow(WindowListener& listener, ScreenSize size) {
    auto surface =
        std::make_unique<QtSurface>(app_, closeSignals_, listener, PageWindow::Kind::Window, size);
    PageWindow& window = surface->Window();
    window.resize(size.Width, size.Height);
    window.setMinimumSize(QSize(size.Width, size.Height));
    window.setMaximumSize(QSize(size.Width, size.Height));
    surface->Create(X11());
    ShowAndSettle(app_, window);
    return surface;
}

NativeHandle QtFrontEnd::XScreenSaverWindow() {
    if (const char* named = std::getenv("XSCREENSAVER_WINDOW"); named != nullptr && *named) {
        return ParseXWindowId(named);
    }
    return X11().DefaultRoot();
}

} // namespace veska
