// One window of Qt's with its page in memory: the saver's full-screen window,
// the window for trying it out, a preview inside a foreign window. Destroying
// it closes the window.
#pragma once

#include <QSize>
#include <cmath>
#include <functional>
#include <memory>

#include "platform/qt/BackingCanvas.h"
#include "platform/qt/PageWindow.h"
#include "platform/qt/QtApplication.h"
#include "ports/Windows.h"

namespace veska {

// Qt places windows in logical pixels; a page covers the device pixels
// underneath, whatever the scale.
inline ScreenSize DeviceSize(QSize logical, double ratio) {
    return {static_cast<std::int32_t>(std::lround(logical.width() * ratio)),
            static_cast<std::int32_t>(std::lround(logical.height() * ratio))};
}

inline QSize LogicalSize(ScreenSize device, double ratio) {
    return {static_cast<int>(std::lround(device.Width / ratio)),
            static_cast<int>(std::lround(device.Height / ratio))};
}

class QtSurface : public Surface {
public:
    // `page` is in device pixels, `ratio` of them to a logical pixel. While
    // the surface lives, close requests go to `listener`.
    QtSurface(QtApplication& app, CloseRequests& closeRequests, WindowListener& listener,
              PageWindow::Kind kind, ScreenSize page, double ratio);
    ~QtSurface() override;

    Canvas& PageCanvas() override { return canvas_; }
    ScreenSize PageSize() override { return page_; }
    double PixelRatio() override { return ratio_; }
    NativeHandle Handle() override { return static_cast<NativeHandle>(window_->winId()); }
    void WatchResize(std::function<void(ScreenSize)> resized) override {
        resized_ = std::move(resized);
    }

    // The window takes the new size in device pixels, with a black page.
    void Resize(ScreenSize size);
    PageWindow& Window() { return *window_; }
    // The window exists on the server from now on: frames go through
    // `painter`.
    void Create(std::unique_ptr<PageSink> painter) { canvas_.Show(std::move(painter)); }
    // Called as the surface is destroyed, before the window goes.
    void OnDestroy(std::function<void()> destroyed) { destroyed_ = std::move(destroyed); }

private:
    CloseRequests& closeRequests_;
    std::unique_ptr<PageWindow> window_;
    BackingCanvas canvas_;
    ScreenSize page_;
    double ratio_;
    std::function<void(ScreenSize)> resized_;
    std::function<void()> destroyed_;
};

} // namespace veska
