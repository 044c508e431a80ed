#include "platform/wayland/idle/WaylandIdleSource.h"

#include <cstring>
#include <wayland-client.h>

#include "ext-idle-notify-v1-client-protocol.h"
#include "idle-client-protocol.h"

namespace veska {

namespace {

WaylandIdleSource* Self(void* data) {
    return static_cast<WaylandIdleSource*>(data);
}

const wl_registry_listener kRegistry = {
    [](void* data, wl_registry* registry, std::uint32_t name, const char* interface,
       std::uint32_t) { Self(data)->Global(registry, name, interface); },
    [](void*, wl_registry*, std::uint32_t) {},
};

const ext_idle_notification_v1_listener kNotification = {
    [](void* data, ext_idle_notification_v1*) { Self(data)->Idled(); },
    [](void* data, ext_idle_notification_v1*) { Self(data)->Resumed(); },
};

const org_kde_kwin_idle_timeout_listener kKdeTimeout = {
    [](void* data, org_kde_kwin_idle_timeout*) { Self(data)->Idled(); },
    [](void* data, org_kde_kwin_idle_timeout*) { Self(data)->Resumed(); },
};

} // namespace

std::unique_ptr<WaylandIdleSource>
WaylandIdleSource::Open(std::int32_t seconds, IdleListener& listener, bool& connected) {
    connected = false;
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) return nullptr;
    connected = true;
    std::unique_ptr<WaylandIdleSource> source(new WaylandIdleSource(display, listener));
    if (!source->Watch(seconds)) return nullptr;
    return source;
}

WaylandIdleSource::WaylandIdleSource(wl_display* display, IdleListener& listener)
    : display_(display), listener_(listener) {}

WaylandIdleSource::~WaylandIdleSource() {
    readable_.reset();
    if (notification_ != nullptr) ext_idle_notification_v1_destroy(notification_);
    if (notifier_ != nullptr) ext_idle_notifier_v1_destroy(notifier_);
    if (kdeTimeout_ != nullptr) org_kde_kwin_idle_timeout_release(kdeTimeout_);
    if (kdeIdle_ != nullptr) org_kde_kwin_idle_destroy(kdeIdle_);
    if (seat_ != nullptr) wl_seat_destroy(seat_);
    if (registry_ != nullptr) wl_registry_destroy(registry_);
    wl_display_flush(display_);
    wl_display_disconnect(display_);
}

std::string WaylandIdleSource::Name() const {
    return notification_ != nullptr ? "the compositor's ext_idle_notifier_v1"
                                    : "the compositor's org_kde_kwin_idle";
}

void WaylandIdleSource::Global(wl_registry* registry, std::uint32_t name, const char* interface) {
    // The first seat: idle time is the whole session's on the desktops
    // this serves.
    if (seat_ == nullptr && std::strcmp(interface, wl_seat_interface.name) == 0) {
        seat_ = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0) {
        notifier_ = static_cast<ext_idle_notifier_v1*>(
            wl_registry_bind(registry, name, &ext_idle_notifier_v1_interface, 1));
    } else if (std::strcmp(interface, org_kde_kwin_idle_interface.name) == 0) {
        kdeIdle_ = static_cast<org_kde_kwin_idle*>(
            wl_registry_bind(registry, name, &org_kde_kwin_idle_interface, 1));
    }
}

bool WaylandIdleSource::Watch(std::int32_t seconds) {
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &kRegistry, this);
    if (wl_display_roundtrip(display_) < 0) return false;
    if (seat_ == nullptr) return false;
    const auto milliseconds = static_cast<std::uint32_t>(seconds) * 1000u;
    if (notifier_ != nullptr) {
        notification_ = ext_idle_notifier_v1_get_idle_notification(notifier_, milliseconds, seat_);
        ext_idle_notification_v1_add_listener(notification_, &kNotification, this);
    } else if (kdeIdle_ != nullptr) {
        kdeTimeout_ = org_kde_kwin_idle_get_idle_timeout(kdeIdle_, seat_, milliseconds);
        org_kde_kwin_idle_timeout_add_listener(kdeTimeout_, &kKdeTimeout, this);
    } else {
        return false;
    }
    if (wl_display_roundtrip(display_) < 0) return false;
    readable_ =
        std::make_unique<QSocketNotifier>(wl_display_get_fd(display_), QSocketNotifier::Read);
    connect(readable_.get(), &QSocketNotifier::activated, this, [this] { Dispatch(); });
    return true;
}

void WaylandIdleSource::Dispatch() {
    // Reads what the socket holds (it is readable: no wait) and runs the
    // events; the watch sends nothing after its start.
    if (wl_display_dispatch(display_) < 0) {
        lost_ = true;
        readable_->setEnabled(false);
    }
}

void WaylandIdleSource::Idled() {
    listener_.OnIdle();
}

void WaylandIdleSource::Resumed() {
    listener_.OnActive();
}

} // namespace veska
