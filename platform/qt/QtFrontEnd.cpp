#include "platform/qt/QtFrontEnd.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "base/Errors.h"
#include "host/MonitorPages.h"
#include "host/cli/ModeRuns.h"
#include "platform/qt/AheadPaint.h"
#include "platform/qt/QtSurface.h"
#include "platform/qt/StorePagePainter.h"
#include "settings/FileLocations.h"

#ifdef VESKA_HAVE_SETTINGS_DIALOG
#include "platform/qt/dialog/SettingsDialog.h"
#endif

namespace veska {

namespace {

// A full-screen page on a further monitor. A worker thread draws on it ahead
// of time; this thread shows it (AheadPaint).
class ExtraSurface : public Surface {
public:
    ExtraSurface(QtApplication& app, WindowListener& listener, ScreenSize page, double ratio)
        : window_(std::make_unique<PageWindow>(PageWindow::Kind::FullScreen, listener)),
          canvas_(app, QSize(page.Width, page.Height)), ahead_(app, canvas_), page_(page),
          ratio_(ratio) {
        window_->OnExposed([this] { canvas_.Repaint(); });
    }
    ~ExtraSurface() override { window_->hide(); }

    Canvas& PageCanvas() override { return ahead_.WorkerCanvas(); }
    ScreenSize PageSize() override { return page_; }
    double PixelRatio() override { return ratio_; }
    NativeHandle Handle() override { return static_cast<NativeHandle>(window_->winId()); }
    PageWindow& Window() { return *window_; }
    void Create(std::unique_ptr<PageSink> painter) { canvas_.Show(std::move(painter)); }

private:
    std::unique_ptr<PageWindow> window_;
    BackingCanvas canvas_;
    AheadPaint ahead_;
    ScreenSize page_;
    double ratio_;
};

// The screens that get a page, the run's own first: the primary, or the
// monitor it lies within; screens within another get none.
std::vector<QScreen*> PagedScreens() {
    std::vector<QScreen*> screens;
    if (QScreen* primary = QGuiApplication::primaryScreen()) screens.push_back(primary);
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen()) screens.push_back(screen);
    return PagedInOrder(screens, [](const QScreen* screen) {
        const QRect r = screen->geometry();
        return MonitorArea{r.x(), r.y(), r.width(), r.height()};
    });
}

} // namespace

QtSurface::QtSurface(QtApplication& app, CloseRequests& closeRequests, WindowListener& listener,
                     PageWindow::Kind kind, ScreenSize page, double ratio)
    : closeRequests_(closeRequests), window_(std::make_unique<PageWindow>(kind, listener)),
      canvas_(app, QSize(page.Width, page.Height)), page_(page), ratio_(ratio) {
    window_->OnExposed([this] { canvas_.Repaint(); });
    closeRequests_.SetListener(&listener);
}

QtSurface::~QtSurface() {
    if (destroyed_) destroyed_();
    closeRequests_.SetListener(nullptr);
    window_->hide();
}

void QtSurface::Resize(ScreenSize size) {
    page_ = size;
    window_->setGeometry(QRect(window_->position(), LogicalSize(size, ratio_)));
    canvas_.Resize(QSize(size.Width, size.Height));
    canvas_.Repaint();
    if (resized_) resized_(size);
}

QtFrontEnd::QtFrontEnd(QtApplication& app, System& system, CloseRequests& closeRequests)
    : app_(app), system_(system), closeRequests_(closeRequests) {}

bool QtFrontEnd::OnX11() {
    return QGuiApplication::platformName() == QStringLiteral("xcb");
}

void QtFrontEnd::ShowAndSettle(PageWindow& window, bool primary) {
    QtApplication& app = app_;
    const bool x11 = QtFrontEnd::OnX11();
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

std::unique_ptr<PageSink> QtFrontEnd::PainterFor(PageWindow& window) {
    window.create();
    return std::make_unique<StorePagePainter>(window);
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
        std::make_unique<QtSurface>(app_, closeRequests_, listener, PageWindow::Kind::FullScreen,
                                    DeviceSize(area.size(), ratio), ratio);
    PageWindow& window = surface->Window();
    if (screen != nullptr) window.setScreen(screen);
    // Without a window manager a full-screen request is ignored, so the
    // window is given the screen's geometry itself.
    window.setGeometry(area);
    window.setWindowState(Qt::WindowFullScreen);
    surface->Create(PainterFor(window));
    ShowAndSettle(window, /*primary=*/true);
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
        surface->Create(PainterFor(window));
        ShowAndSettle(window, /*primary=*/false);
        windows.push_back(std::move(surface));
    }
    return windows;
}

std::unique_ptr<Surface> QtFrontEnd::OpenPreviewWindow(NativeHandle parent, WindowListener&) {
    throw Exception("Window " + std::to_string(parent) +
                    " is an X11 window: a page inside it needs X11, and Qt runs on " +
                    QGuiApplication::platformName().toStdString() + " here");
}

std::unique_ptr<Surface> QtFrontEnd::OpenTryOutWindow(WindowListener& listener,
                                                      std::optional<ScreenSize> asked) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double ratio = screen != nullptr ? screen->devicePixelRatio() : 1.0;
    const QSize logical = screen != nullptr ? screen->size() : QSize(640, 480);
    const ScreenSize size = asked.value_or(DefaultTryOutSize({logical.width(), logical.height()}));
    auto surface =
        std::make_unique<QtSurface>(app_, closeRequests_, listener, PageWindow::Kind::Window,
                                    DeviceSize(QSize(size.Width, size.Height), ratio), ratio);
    PageWindow& window = surface->Window();
    window.resize(size.Width, size.Height);
    window.setMinimumSize(QSize(size.Width, size.Height));
    window.setMaximumSize(QSize(size.Width, size.Height));
    surface->Create(PainterFor(window));
    ShowAndSettle(window, /*primary=*/true);
    return surface;
}

} // namespace veska
