#include "platform/qt/QtFrontEnd.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <cmath>
#include <cstdlib>

#include "base/Errors.h"
#include "host/ExtraModes.h"
#include "host/MonitorPages.h"
#include "platform/memory/ScheduledCanvas.h"
#include "platform/qt/BackingCanvas.h"
#include "platform/qt/PageWindow.h"
#include "platform/qt/StorePagePainter.h"
#include "settings/FileLocations.h"

#ifdef VESKA_HAVE_SETTINGS_DIALOG
#include "platform/qt/dialog/SettingsDialog.h"
#endif

namespace veska {

namespace {

// Qt places windows in logical pixels; the page covers the device pixels
// underneath, whatever the scale.
ScreenSize DeviceSize(QSize logical, double ratio) {
    return {static_cast<std::int32_t>(std::lround(logical.width() * ratio)),
            static_cast<std::int32_t>(std::lround(logical.height() * ratio))};
}

QSize LogicalSize(ScreenSize device, double ratio) {
    return {static_cast<int>(std::lround(device.Width / ratio)),
            static_cast<int>(std::lround(device.Height / ratio))};
}

// Makes `window` on the window system and the painter its frames go through:
// the front end's own X11 connection where there is one (null elsewhere),
// else Qt's backing store.
std::unique_ptr<PageSink> CreateWithPainter(PageWindow& window, X11Windows* x11) {
    window.create();
    if (x11 != nullptr)
        return std::make_unique<X11PagePainter>(*x11, static_cast<NativeHandle>(window.winId()));
    return std::make_unique<StorePagePainter>(window);
}

// One window with its page. Destroying it closes the window.
class QtSurface : public Surface {
public:
    // `page` is in device pixels, `ratio` of them to a logical pixel.
    QtSurface(QtApplication& app, CloseSignals& closeSignals, WindowListener& listener,
              PageWindow::Kind kind, ScreenSize page, double ratio)
        : closeSignals_(closeSignals), window_(std::make_unique<PageWindow>(kind, listener)),
          canvas_(app, QSize(page.Width, page.Height)), page_(page), ratio_(ratio) {
        window_->OnExposed([this] { canvas_.Repaint(); });
        closeSignals_.SetListener(&listener);
    }
    ~QtSurface() override {
        if (x11_ != nullptr) x11_->WatchResize(nullptr);
        closeSignals_.SetListener(nullptr);
        window_->hide();
    }

    Canvas& PageCanvas() override { return canvas_; }
    ScreenSize PageSize() override { return page_; }
    double PixelRatio() override { return ratio_; }
    NativeHandle Handle() override { return static_cast<NativeHandle>(window_->winId()); }

    void WatchResize(std::function<void(ScreenSize)> resized) override {
        resized_ = std::move(resized);
    }
    // The window takes the new size in device pixels, with a black page.
    void Resize(ScreenSize size) {
        page_ = size;
        window_->setGeometry(QRect(window_->position(), LogicalSize(size, ratio_)));
        canvas_.Resize(QSize(size.Width, size.Height));
        canvas_.Repaint();
        if (resized_) resized_(size);
    }

    PageWindow& Window() { return *window_; }
    // The window exists on the server from now on: frames may go to it.
    // `x11`: the front end's own connection, null where Qt's platform is not
    // X11.
    void Create(X11Windows* x11) {
        x11_ = x11;
        canvas_.Show(CreateWithPainter(*window_, x11));
    }

private:
    CloseSignals& closeSignals_;
    std::unique_ptr<PageWindow> window_;
    BackingCanvas canvas_;
    ScreenSize page_;
    double ratio_;
    std::function<void(ScreenSize)> resized_;
    X11Windows* x11_ = nullptr;
};

// A full-screen page on a further monitor. A worker thread draws on it ahead
// of time; this thread plays its calls onto the page as they fall due and
// puts what changed into the window at its frames.
class ExtraSurface : public Surface, public PendingPaint {
public:
    ExtraSurface(QtApplication& app, WindowListener& listener, ScreenSize page, double ratio)
        : app_(app), window_(std::make_unique<PageWindow>(PageWindow::Kind::FullScreen, listener)),
          canvas_(app, QSize(page.Width, page.Height)),
          ahead_([&app](std::int64_t due) { app.WakeFor(due); }), page_(page), ratio_(ratio) {
        window_->OnExposed([this] { canvas_.Repaint(); });
        app_.AddPendingPaint(this);
    }
    ~ExtraSurface() override {
        app_.RemovePendingPaint(this);
        window_->hide();
    }

    // The worker's side.
    Canvas& PageCanvas() override { return ahead_; }
    ScreenSize PageSize() override { return page_; }
    double PixelRatio() override { return ratio_; }
    NativeHandle Handle() override { return static_cast<NativeHandle>(window_->winId()); }
    PageWindow& Window() { return *window_; }
    void Create(X11Windows* x11) { canvas_.Show(CreateWithPainter(*window_, x11)); }

    // This thread's side.
    std::int64_t NextFrame() const override { return ahead_.NextDue(); }
    void Flush(std::int64_t now) override {
        ahead_.PlayDue(now, canvas_);
        canvas_.Flush(now);
    }

private:
    QtApplication& app_;
    std::unique_ptr<PageWindow> window_;
    BackingCanvas canvas_;
    ScheduledCanvas ahead_;
    ScreenSize page_;
    double ratio_;
};

// Lets the window appear and, for the full-screen window on X11, take the
// keyboard and the pointer (not for the windows of further monitors, which
// leave both to the primary's; elsewhere the compositor gives the keyboard to
// the active window and no client may take it). Gives up after a while: a
// saver that cannot grab still runs.
void ShowAndSettle(QtApplication& app, PageWindow& window, bool primary, bool x11) {
    window.show();
    // Qt's Wayland plugin asks the compositor for full screen on the
    // window's output only for a window that is shown already.
    if (!x11 && window.WindowKind() == PageWindow::Kind::FullScreen)
        window.setWindowState(Qt::WindowFullScreen);
    window.raise();
    if (window.WindowKind() != PageWindow::Kind::Embedded && primary) window.requestActivate();
    QElapsedTimer waited;
    waited.start();
    const bool grab = primary && x11 && window.WindowKind() == PageWindow::Kind::FullScreen;
    while (waited.elapsed() < 2000) {
        app.ProcessPendingEvents();
        if (window.isExposed() && (!grab || window.Grab())) return;
        app.WaitForEvents(app.NowMicroseconds() + 20000);
    }
}

// The screens that get a page, the run's own first: the primary, or the
// monitor it lies within; screens within another get none.
std::vector<QScreen*> PagedScreens() {
    std::vector<QScreen*> screens;
    if (QScreen* primary = QGuiApplication::primaryScreen()) screens.push_back(primary);
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen()) screens.push_back(screen);
    std::vector<MonitorArea> areas;
    for (const QScreen* screen : screens) {
        const QRect r = screen->geometry();
        areas.push_back({r.x(), r.y(), r.width(), r.height()});
    }
    const PagedMonitors paged = MonitorsWithPages(areas);
    std::vector<QScreen*> result;
    if (screens.empty()) return result;
    result.push_back(screens[paged.Primary]);
    for (std::size_t i : paged.Others)
        result.push_back(screens[i]);
    return result;
}

} // namespace

QtFrontEnd::QtFrontEnd(QtApplication& app, QtSystem& system, CloseSignals& closeSignals)
    : app_(app), system_(system), closeSignals_(closeSignals) {}

bool QtFrontEnd::OnX11() {
    return QGuiApplication::platformName() == QStringLiteral("xcb");
}

X11Windows& QtFrontEnd::X11() {
    if (!OnX11()) {
        throw Exception("Veska draws into foreign windows on X11 only; Qt runs on " +
                        QGuiApplication::platformName().toStdString() + " here");
    }
    if (!x11_) x11_ = std::make_unique<X11Windows>();
    return *x11_;
}

X11Windows* QtFrontEnd::PixelsThroughX11() {
    return OnX11() ? &X11() : nullptr;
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
    const std::vector<QScreen*> paged = PagedScreens();
    QScreen* screen = paged.empty() ? nullptr : paged.front();
    const QRect area = screen != nullptr ? screen->geometry() : QRect(0, 0, 640, 480);
    const double ratio = screen != nullptr ? screen->devicePixelRatio() : 1.0;
    auto surface =
        std::make_unique<QtSurface>(app_, closeSignals_, listener, PageWindow::Kind::FullScreen,
                                    DeviceSize(area.size(), ratio), ratio);
    PageWindow& window = surface->Window();
    if (screen != nullptr) window.setScreen(screen);
    // Without a window manager a full-screen request is ignored, so the
    // window is given the screen's geometry itself.
    window.setGeometry(area);
    window.setWindowState(Qt::WindowFullScreen);
    surface->Create(PixelsThroughX11());
    ShowAndSettle(app_, window, /*primary=*/true, OnX11());
    return surface;
}

std::vector<std::unique_ptr<Surface>> QtFrontEnd::OpenExtraSaverWindows(WindowListener& listener) {
    std::vector<std::unique_ptr<Surface>> windows;
    const std::vector<QScreen*> paged = PagedScreens();
    for (std::size_t i = 1; i < paged.size(); ++i) {
        QScreen* screen = paged[i];
        const QRect area = screen->geometry();
        const double ratio = screen->devicePixelRatio();
        auto surface =
            std::make_unique<ExtraSurface>(app_, listener, DeviceSize(area.size(), ratio), ratio);
        PageWindow& window = surface->Window();
        window.setScreen(screen);
        window.setGeometry(area);
        window.setWindowState(Qt::WindowFullScreen);
        surface->Create(PixelsThroughX11());
        ShowAndSettle(app_, window, /*primary=*/false, OnX11());
        windows.push_back(std::move(surface));
    }
    return windows;
}

std::unique_ptr<Surface> QtFrontEnd::OpenPreviewWindow(NativeHandle parent,
                                                       WindowListener& listener) {
    const std::optional<ScreenSize> size = X11().WindowSize(parent);
    if (!size) throw Exception("Window " + std::to_string(parent) + " does not exist");
    // The page ends with its parent; Qt's complaints about the window that
    // went with it are of no interest then.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.xcb*=false"));
    QWindow* foreign = QWindow::fromWinId(static_cast<WId>(parent));
    const double ratio = foreign->devicePixelRatio();
    auto surface = std::make_unique<QtSurface>(app_, closeSignals_, listener,
                                               PageWindow::Kind::Embedded, *size, ratio);
    PageWindow& window = surface->Window();
    window.setParent(foreign);
    window.setGeometry(QRect(QPoint(0, 0), LogicalSize(*size, ratio)));
    surface->Create(&X11());
    X11().WatchDestroy(parent, [&listener] { listener.OnMessage(WindowMessage::Destroy); });
    // XScreenSaver resizes its window when a monitor comes or goes.
    QtSurface* page = surface.get();
    X11().WatchResize([page](ScreenSize size) { page->Resize(size); });
    ShowAndSettle(app_, window, /*primary=*/true, /*x11=*/true);
    return surface;
}

std::unique_ptr<Surface> QtFrontEnd::OpenTryOutWindow(WindowListener& listener, ScreenSize size) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double ratio = screen != nullptr ? screen->devicePixelRatio() : 1.0;
    auto surface =
        std::make_unique<QtSurface>(app_, closeSignals_, listener, PageWindow::Kind::Window,
                                    DeviceSize(QSize(size.Width, size.Height), ratio), ratio);
    PageWindow& window = surface->Window();
    window.resize(size.Width, size.Height);
    window.setMinimumSize(QSize(size.Width, size.Height));
    window.setMaximumSize(QSize(size.Width, size.Height));
    surface->Create(PixelsThroughX11());
    ShowAndSettle(app_, window, /*primary=*/true, OnX11());
    return surface;
}

NativeHandle QtFrontEnd::XScreenSaverWindow() {
    if (const char* named = std::getenv("XSCREENSAVER_WINDOW"); named != nullptr && *named) {
        return ParseXWindowId(named);
    }
    return X11().DefaultRoot();
}

} // namespace veska
