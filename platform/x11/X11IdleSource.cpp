#include "platform/x11/X11IdleSource.h"

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>
#include <iostream>

#include "platform/x11/X11Errors.h"

namespace veska {

namespace {

int QuietIoError(::Display*) {
    return 0;
}

} // namespace

std::unique_ptr<X11IdleSource> X11IdleSource::Open(std::int32_t seconds, IdleListener& listener) {
    ::Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return nullptr;
    int eventBase = 0;
    int errorBase = 0;
    if (!XScreenSaverQueryExtension(display, &eventBase, &errorBase)) {
        XCloseDisplay(display);
        return nullptr;
    }
    std::unique_ptr<X11IdleSource> source(new X11IdleSource(display, eventBase, listener));
    source->Watch(seconds);
    return source;
}

X11IdleSource::X11IdleSource(_XDisplay* display, int eventBase, IdleListener& listener)
    : display_(display), eventBase_(eventBase), listener_(listener) {
    // The watch's own requests may fail.
    NoteX11Errors();
    // A display that goes away ends the watch instead of the process.
    XSetIOErrorHandler(QuietIoError);
    XSetIOErrorExitHandler(display_, &X11IdleSource::OnConnectionLost, this);
}

void X11IdleSource::OnConnectionLost(_XDisplay*, void* self) {
    auto* source = static_cast<X11IdleSource*>(self);
    source->lost_ = true;
    if (source->notifier_) source->notifier_->setEnabled(false);
}

void X11IdleSource::Watch(std::int32_t seconds) {
    XGetScreenSaver(display_, &timeout_, &interval_, &preferBlanking_, &allowExposures_);
    // No cycling: the server would only wake the watch for nothing.
    XSetScreenSaver(display_, seconds, 0, preferBlanking_, allowExposures_);
    const Window root = DefaultRootWindow(display_);
    // Another client may be the external screen saver already.
    external_ = X11Checked(display_, [&] {
        XSetWindowAttributes none{};
        XScreenSaverSetAttributes(display_, root, -1, -1, 1, 1, 0, CopyFromParent, CopyFromParent,
                                  CopyFromParent, 0, &none);
        XScreenSaverSelectInput(display_, root, ScreenSaverNotifyMask);
        return 1;
    });
    notifier_ =
        std::make_unique<QSocketNotifier>(ConnectionNumber(display_), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { Drain(); });
}

X11IdleSource::~X11IdleSource() {
    notifier_.reset();
    // A display that has gone can take no more requests.
    if (lost_) return;
    if (external_) XScreenSaverUnsetAttributes(display_, DefaultRootWindow(display_));
    XSetScreenSaver(display_, timeout_, interval_, preferBlanking_, allowExposures_);
    XCloseDisplay(display_);
}

void X11IdleSource::Drain() {
    while (!lost_ && XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type != eventBase_ + ScreenSaverNotify) continue;
        const auto& notify = reinterpret_cast<const XScreenSaverNotifyEvent&>(event);
        if (notify.state == ScreenSaverOn) {
            listener_.OnIdle();
            // Without the pixel of its own, the server's saver would blank
            // the screen or lie over the run: it goes at once, as if the
            // user had touched a key.
            if (!external_) {
                XForceScreenSaver(display_, ScreenSaverReset);
                XFlush(display_);
            }
        } else if (notify.state == ScreenSaverOff) {
            listener_.OnActive();
        }
    }
}

} // namespace veska
