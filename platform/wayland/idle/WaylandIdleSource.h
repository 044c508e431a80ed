// The idle time a Wayland compositor keeps, through its own protocol:
// ext_idle_notifier_v1 where it is offered (KWin 5.27, newer wlroots), else
// org_kde_kwin_idle (sway 1.7, KWin). Either honours the idle inhibitors of
// the session (a playing video). One connection of its own, read from the
// application's event loop.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <cstdint>
#include <memory>

#include "ports/Idle.h"

struct wl_display;
struct wl_registry;
struct wl_seat;
struct ext_idle_notifier_v1;
struct ext_idle_notification_v1;
struct org_kde_kwin_idle;
struct org_kde_kwin_idle_timeout;

namespace veska {

class WaylandIdleSource : public QObject, public IdleSource {
public:
    // Null when no Wayland display of $WAYLAND_DISPLAY answers (`connected`
    // false), or it offers neither protocol or no seat (`connected` true).
    static std::unique_ptr<WaylandIdleSource> Open(std::int32_t seconds, IdleListener& listener,
                                                   bool& connected);
    ~WaylandIdleSource() override;
    WaylandIdleSource(const WaylandIdleSource&) = delete;
    WaylandIdleSource& operator=(const WaylandIdleSource&) = delete;

    std::string Name() const override;
    bool Lost() const override { return lost_; }

    // The protocols' events; public for their C listeners only.
    void Global(wl_registry* registry, std::uint32_t name, const char* interface);
    void Idled();
    void Resumed();

private:
    WaylandIdleSource(wl_display* display, IdleListener& listener);
    bool Watch(std::int32_t seconds);
    void Dispatch();

    wl_display* display_;
    IdleListener& listener_;
    wl_registry* registry_ = nullptr;
    wl_seat* seat_ = nullptr;
    ext_idle_notifier_v1* notifier_ = nullptr;
    ext_idle_notification_v1* notification_ = nullptr;
    org_kde_kwin_idle* kdeIdle_ = nullptr;
    org_kde_kwin_idle_timeout* kdeTimeout_ = nullptr;
    std::unique_ptr<QSocketNotifier> readable_;
    bool lost_ = false;
};

} // namespace veska
