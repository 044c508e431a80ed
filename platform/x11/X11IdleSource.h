// The idle time of an X11 session, from the X server's own screen saver
// (the MIT-SCREEN-SAVER extension). While the watch lasts, the server's
// screen-saver timeout is the watch's seconds and Veska is its external
// screen saver: the server reports when it would start one, and its saver's
// window is a pixel off the screen, so that it neither blanks the screen nor
// covers the run (the server keeps new windows under its saver's). It is the
// server's timer that a program stops with XScreenSaverSuspend (video players
// do), so such a program holds Veska off as well. The server's own settings
// come back when the watch ends.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <cstdint>
#include <memory>

#include "ports/Idle.h"

struct _XDisplay;

namespace veska {

class X11IdleSource : public QObject, public IdleSource {
public:
    // Null when no X display opens or it has no screen-saver extension.
    static std::unique_ptr<X11IdleSource> Open(std::int32_t seconds, IdleListener& listener);
    ~X11IdleSource() override;
    X11IdleSource(const X11IdleSource&) = delete;
    X11IdleSource& operator=(const X11IdleSource&) = delete;

    std::string Name() const override { return "the X server's screen saver (MIT-SCREEN-SAVER)"; }
    bool Lost() const override { return lost_; }

private:
    X11IdleSource(_XDisplay* display, int eventBase, IdleListener& listener);
    void Watch(std::int32_t seconds);
    void Drain();
    static void OnConnectionLost(_XDisplay* display, void* self);

    _XDisplay* display_;
    int eventBase_;
    IdleListener& listener_;
    std::unique_ptr<QSocketNotifier> notifier_;
    bool lost_ = false;
    // The server took Veska as its external screen saver.
    bool external_ = false;
    // The server's screen-saver settings before the watch.
    int timeout_ = 0;
    int interval_ = 0;
    int preferBlanking_ = 0;
    int allowExposures_ = 0;
};

} // namespace veska
