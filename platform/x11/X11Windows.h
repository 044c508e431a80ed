// The front end's own connection to the X server, beside Qt's: it asks for
// foreign windows' sizes (Qt reports 0 x 0 for a window another program
// owns), notices when they go away (Qt does not), and puts the page's pixels
// straight into a window, which costs one request and no round trip.
#pragma once

#include <QImage>
#include <QObject>
#include <QRect>
#include <QSocketNotifier>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/qt/PageSink.h"
#include "ports/Screen.h"

struct _XDisplay;
struct _XGC;

namespace veska {

class X11Windows : public QObject {
public:
    // Connects to the display of $DISPLAY; raises Exception when it cannot.
    X11Windows();
    ~X11Windows() override;
    X11Windows(const X11Windows&) = delete;
    X11Windows& operator=(const X11Windows&) = delete;

    _XDisplay* Display() const { return display_; }

    // The window's size, or none when there is no such window.
    std::optional<ScreenSize> WindowSize(NativeHandle window);

    // The root window of the default screen.
    NativeHandle DefaultRoot();

    // Calls `gone` once when `window` is destroyed, or soon (from the event
    // loop) when it does not exist any more.
    void WatchDestroy(NativeHandle window, std::function<void()> gone);
    // From then on also calls `resized` when that window changes size.
    void WatchResize(std::function<void(ScreenSize)> resized) { resized_ = std::move(resized); }

private:
    void Drain();

    _XDisplay* display_ = nullptr;
    std::unique_ptr<QSocketNotifier> notifier_;
    NativeHandle watched_ = 0;
    std::function<void()> gone_;
    std::function<void(ScreenSize)> resized_;
    std::optional<ScreenSize> watchedSize_;
};

// Copies rectangles of a page into one window.
class X11PagePainter : public PageSink {
public:
    X11PagePainter(X11Windows& x11, NativeHandle window);
    ~X11PagePainter() override;
    X11PagePainter(const X11PagePainter&) = delete;
    X11PagePainter& operator=(const X11PagePainter&) = delete;

    // Puts `area` of `page` at the same place in the window, in one request
    // and no round trip.
    void Put(const QImage& page, const QRect& area) override;
    // Fills `area` of the window with `color`: a few bytes to the server.
    void Fill(const QImage& page, const QRect& area, std::uint32_t color) override;

private:
    // Where a colour channel goes in a pixel of the window's visual.
    struct Layout {
        int shift = 0;
        std::uint32_t max = 0;
    };
    static Layout ChannelLayout(unsigned long mask);
    static std::uint32_t Place(std::uint32_t value8, Layout layout);
    std::uint32_t PixelValue(std::uint32_t color) const;

    X11Windows& x11_;
    unsigned long window_;
    _XGC* gc_ = nullptr;
    void* visual_ = nullptr;
    int depth_ = 0;
    Layout red_;
    Layout green_;
    Layout blue_;
    // The most pixel bytes one request may carry.
    int maxPutBytes_ = 0;
    std::vector<std::uint32_t> strip_;
};

} // namespace veska
