#include "platform/x11/X11Windows.h"

#include <QTimer>
#include <X11/XKBlib.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <utility>
#include <xcb/xcb.h>
#include <xcb/xproto.h>

#include "base/Errors.h"
#include "platform/x11/X11Errors.h"

namespace veska {

namespace {

// Rows per XPutImage: bounds the conversion buffer.
constexpr int kStripRows = 16;

struct WindowFacts {
    ScreenSize size;
    std::uint8_t depth = 0;
    xcb_visualid_t visual = 0;
};

// A window's size and depth (and its visual, when asked for) in one round
// trip: the requests go through XCB on Xlib's connection, and a window that
// does not exist comes back as an error in the reply, with no handler and no
// XSync before and after.
std::optional<WindowFacts> QueryWindow(::Display* display, Window window, bool visual) {
    xcb_connection_t* connection = XGetXCBConnection(display);
    const auto id = static_cast<xcb_window_t>(window);
    const xcb_get_geometry_cookie_t geometry = xcb_get_geometry(connection, id);
    xcb_get_window_attributes_cookie_t attributes{};
    if (visual) attributes = xcb_get_window_attributes(connection, id);
    xcb_generic_error_t* error = nullptr;
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(connection, geometry, &error);
    std::free(error);
    error = nullptr;
    xcb_get_window_attributes_reply_t* a =
        visual ? xcb_get_window_attributes_reply(connection, attributes, &error) : nullptr;
    std::free(error);
    std::optional<WindowFacts> facts;
    if (g != nullptr && (a != nullptr || !visual)) {
        facts = WindowFacts{{g->width, g->height}, g->depth, a != nullptr ? a->visual : 0};
    }
    std::free(g);
    std::free(a);
    return facts;
}

} // namespace

X11Windows::X11Windows() {
    // This connection reads no keys: Xlib need not set up the keyboard
    // extension on it (two round trips at every start).
    XkbIgnoreExtension(True);
    display_ = XOpenDisplay(nullptr);
    XkbIgnoreExtension(False);
    if (display_ == nullptr) throw Exception("Cannot open the X display");
    // For good: a page may be put into a window that has just gone.
    NoteX11Errors();
}

X11Windows::~X11Windows() {
    notifier_.reset();
    XCloseDisplay(display_);
}

std::optional<ScreenSize> X11Windows::WindowSize(NativeHandle window) {
    const std::optional<WindowFacts> facts =
        QueryWindow(display_, static_cast<Window>(window), /*visual=*/false);
    if (!facts) return std::nullopt;
    return facts->size;
}

NativeHandle X11Windows::DefaultRoot() {
    return static_cast<NativeHandle>(DefaultRootWindow(display_));
}

void X11Windows::WatchDestroy(NativeHandle window, std::function<void()> gone) {
    watched_ = window;
    gone_ = std::move(gone);
    watchedSize_ = WindowSize(window);
    const bool ok = X11Checked(display_, [&] {
        XSelectInput(display_, static_cast<Window>(window), StructureNotifyMask);
        return 1;
    });
    notifier_ =
        std::make_unique<QSocketNotifier>(ConnectionNumber(display_), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { Drain(); });
    // A window that was gone before it was watched sends no event at all.
    if (!ok || !WindowSize(window)) {
        QTimer::singleShot(0, this, [this] {
            if (gone_) std::exchange(gone_, nullptr)();
        });
    }
    // Events that Xlib read while waiting for the replies above are queued
    // already and will not wake the notifier.
    QTimer::singleShot(0, this, [this] { Drain(); });
}

void X11Windows::Drain() {
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == DestroyNotify &&
            event.xdestroywindow.window == static_cast<Window>(watched_) && gone_) {
            std::exchange(gone_, nullptr)();
        }
        if (event.type == ConfigureNotify &&
            event.xconfigure.window == static_cast<Window>(watched_)) {
            const ScreenSize size{event.xconfigure.width, event.xconfigure.height};
            const bool changed = !watchedSize_ || watchedSize_->Width != size.Width ||
                                 watchedSize_->Height != size.Height;
            watchedSize_ = size;
            if (changed && resized_) resized_(size);
        }
    }
}

X11PagePainter::X11PagePainter(X11Windows& x11, NativeHandle window)
    : x11_(x11), window_(static_cast<Window>(window)) {
    ::Display* display = x11_.Display();
    const std::optional<WindowFacts> facts = QueryWindow(display, window_, /*visual=*/true);
    // Xlib knows every visual of the display from the connection's start.
    XVisualInfo wanted{};
    int found = 0;
    XVisualInfo* info = nullptr;
    if (facts) {
        wanted.visualid = facts->visual;
        info = XGetVisualInfo(display, VisualIDMask, &wanted, &found);
    }
    if (info == nullptr || found < 1) {
        if (info != nullptr) XFree(info);
        throw Exception("Window " + std::to_string(window) + " does not exist");
    }
    visual_ = info->visual;
    depth_ = facts->depth;
    red_ = ChannelLayout(info->red_mask);
    green_ = ChannelLayout(info->green_mask);
    blue_ = ChannelLayout(info->blue_mask);
    XFree(info);
    XGCValues values{};
    values.graphics_exposures = False;
    gc_ = XCreateGC(display, window_, GCGraphicsExposures, &values);
    // The request's header takes 28 bytes with BIG-REQUESTS; a pixel takes at
    // most 4.
    maxPutBytes_ = static_cast<int>(std::min<long>(XExtendedMaxRequestSize(display) > 0
                                                       ? XExtendedMaxRequestSize(display)
                                                       : XMaxRequestSize(display),
                                                   1L << 22) *
                                        4 -
                                    28);
}

X11PagePainter::~X11PagePainter() {
    XFreeGC(x11_.Display(), gc_);
}

X11PagePainter::Layout X11PagePainter::ChannelLayout(unsigned long mask) {
    const auto m = static_cast<std::uint32_t>(mask);
    if (m == 0) return {};
    const int shift = std::countr_zero(m);
    return {shift, m >> shift};
}

std::uint32_t X11PagePainter::Place(std::uint32_t value8, Layout layout) {
    return ((value8 * layout.max + 127) / 255) << layout.shift;
}

std::uint32_t X11PagePainter::PixelValue(std::uint32_t color) const {
    return Place(color & 0xFF, red_) | Place((color >> 8) & 0xFF, green_) |
           Place((color >> 16) & 0xFF, blue_);
}

void X11PagePainter::Put(const QImage& page, const QRect& area) {
    const QRect r = area.intersected(page.rect());
    if (r.isEmpty()) return;
    ::Display* display = x11_.Display();
    xcb_connection_t* connection = XGetXCBConnection(display);
    const int width = r.width();
    // A strip's request stays within the server's limit (a quarter of a
    // megabyte without BIG-REQUESTS).
    const int stripRows = std::clamp(maxPutBytes_ / (width * 4 + 4), 1, kStripRows);
    for (int top = r.top(); top <= r.bottom(); top += stripRows) {
        const int rows = std::min(stripRows, r.bottom() + 1 - top);
        // The image owns no memory of its own: the strip is ours.
        XImage* image = XCreateImage(
            display, static_cast<Visual*>(visual_), static_cast<unsigned>(depth_), ZPixmap, 0,
            nullptr, static_cast<unsigned>(width), static_cast<unsigned>(rows), 32, 0);
        if (image == nullptr) return;
        const std::size_t words =
            static_cast<std::size_t>(image->bytes_per_line) * rows / sizeof(std::uint32_t) + 1;
        if (strip_.size() < words) strip_.resize(words);
        image->data = reinterpret_cast<char*>(strip_.data());
        const bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst;
        // The common visual holds the image's own layout: rows are copied.
        const bool same = direct && red_.shift == 16 && red_.max == 255 && green_.shift == 8 &&
                          green_.max == 255 && blue_.shift == 0 && blue_.max == 255;
        for (int y = 0; y < rows; ++y) {
            auto* line = reinterpret_cast<std::uint32_t*>(image->data + y * image->bytes_per_line);
            const auto* from =
                reinterpret_cast<const QRgb*>(page.constScanLine(top + y)) + r.left();
            if (same) {
                std::copy(from, from + width, line);
                continue;
            }
            for (int x = 0; x < width; ++x) {
                const QRgb p = from[x];
                const std::uint32_t pixel = PixelValue(static_cast<std::uint32_t>(qRed(p)) |
                                                       static_cast<std::uint32_t>(qGreen(p)) << 8 |
                                                       static_cast<std::uint32_t>(qBlue(p)) << 16);
                if (direct) {
                    line[x] = pixel;
                } else {
                    XPutPixel(image, x, y, pixel);
                }
            }
        }
        // Through XCB, on Xlib's own connection (Xlib hands over what it has
        // queued first): flushing XCB writes the request, where XFlush would
        // also try to read the socket twice, three system calls a frame for
        // nothing.
        xcb_put_image(
            connection, XCB_IMAGE_FORMAT_Z_PIXMAP, static_cast<xcb_drawable_t>(window_),
            static_cast<xcb_gcontext_t>(XGContextFromGC(gc_)), static_cast<std::uint16_t>(width),
            static_cast<std::uint16_t>(rows), static_cast<std::int16_t>(r.left()),
            static_cast<std::int16_t>(top), 0, static_cast<std::uint8_t>(depth_),
            static_cast<std::uint32_t>(image->bytes_per_line) * static_cast<std::uint32_t>(rows),
            reinterpret_cast<const std::uint8_t*>(image->data));
        image->data = nullptr;
        XDestroyImage(image);
    }
    xcb_flush(connection);
}

void X11PagePainter::Fill(const QImage& /*page*/, const QRect& area, std::uint32_t color) {
    if (area.isEmpty()) return;
    ::Display* display = x11_.Display();
    XSetForeground(display, gc_, PixelValue(color & 0x00FFFFFF));
    XFillRectangle(display, window_, gc_, area.left(), area.top(),
                   static_cast<unsigned>(area.width()), static_cast<unsigned>(area.height()));
    XFlush(display);
}

} // namespace veska
