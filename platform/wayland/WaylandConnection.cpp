#include "platform/wayland/WaylandConnection.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/Errors.h"

namespace veska {

namespace {

// The versions the front end knows; a compositor may offer newer ones.
constexpr std::uint32_t kCompositorVersion = 4; // wl_surface.damage_buffer
constexpr std::uint32_t kOutputVersion = 4;     // wl_output.name
constexpr std::uint32_t kSeatVersion = 5;       // wl_pointer.frame
constexpr std::uint32_t kPlacesVersion = 3;     // wl_output.done ends what xdg_output says
constexpr std::uint32_t kLayerShellVersion = 4;

template <typename T>
T* Bind(wl_registry* registry, std::uint32_t name, const wl_interface* interface,
        std::uint32_t offered, std::uint32_t known) {
    return static_cast<T*>(wl_registry_bind(registry, name, interface, std::min(offered, known)));
}

} // namespace

const wl_registry_listener WaylandConnection::kRegistryListener = {
    &WaylandConnection::Global,
    &WaylandConnection::GlobalRemove,
};

const wl_output_listener WaylandConnection::kOutputListener = {
    // geometry
    [](void* data, wl_output*, std::int32_t x, std::int32_t y, std::int32_t, std::int32_t,
       std::int32_t, const char*, const char*, std::int32_t) {
        auto* output = static_cast<WaylandOutput*>(data);
        // wlroots says 0, 0 here for every output: the place xdg-output
        // tells wins.
        if (output->Place != nullptr) return;
        output->X = x;
        output->Y = y;
    },
    // mode
    [](void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height,
       std::int32_t) {
        if ((flags & WL_OUTPUT_MODE_CURRENT) == 0) return;
        auto* output = static_cast<WaylandOutput*>(data);
        output->ModeWidth = width;
        output->ModeHeight = height;
    },
    // done
    [](void* data, wl_output*) {
        auto* output = static_cast<WaylandOutput*>(data);
        output->Ready = true;
        WaylandConnection* self = output->Connection;
        if (self->changed_) self->changed_(*output);
    },
    // scale
    [](void* data, wl_output*, std::int32_t factor) {
        static_cast<WaylandOutput*>(data)->Scale = std::max(factor, 1);
    },
    // name
    [](void* data, wl_output*, const char* name) {
        static_cast<WaylandOutput*>(data)->Name = name != nullptr ? name : "";
    },
    // description
    [](void*, wl_output*, const char*) {},
};

const zxdg_output_v1_listener WaylandConnection::kPlaceListener = {
    // logical_position
    [](void* data, zxdg_output_v1*, std::int32_t x, std::int32_t y) {
        auto* output = static_cast<WaylandOutput*>(data);
        output->X = x;
        output->Y = y;
    },
    // logical_size
    [](void* data, zxdg_output_v1*, std::int32_t width, std::int32_t height) {
        auto* output = static_cast<WaylandOutput*>(data);
        output->LogicalWidth = width;
        output->LogicalHeight = height;
    },
    // done: before version 3 it ends the place's own description.
    [](void* data, zxdg_output_v1*) {
        auto* output = static_cast<WaylandOutput*>(data);
        WaylandConnection* self = output->Connection;
        if (output->Ready && self->changed_) self->changed_(*output);
    },
    // name
    [](void*, zxdg_output_v1*, const char*) {},
    // description
    [](void*, zxdg_output_v1*, const char*) {},
};

WaylandConnection::WaylandConnection() {
    display_ = wl_display_connect(nullptr);
    if (display_ == nullptr) {
        const char* name = std::getenv("WAYLAND_DISPLAY");
        throw Exception("Cannot connect to the Wayland display \"" +
                        std::string(name != nullptr && *name != '\0' ? name : "wayland-0") + "\"");
    }
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &kRegistryListener, this);
    // The globals, then what the outputs and seats say about themselves.
    if (!Roundtrip() || !Roundtrip()) throw Exception("The Wayland compositor does not answer");
    if (compositor_ == nullptr || shm_ == nullptr)
        throw Exception("The Wayland compositor offers no shared-memory surfaces");
    if (layerShell_ == nullptr) throw Exception("The Wayland compositor offers no layer shell");

    reader_ = std::make_unique<QSocketNotifier>(wl_display_get_fd(display_), QSocketNotifier::Read);
    connect(reader_.get(), &QSocketNotifier::activated, this, [this] { Read(); });
    if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance()) {
        connect(loop, &QAbstractEventDispatcher::aboutToBlock, this, [this] { BeforeSleep(); });
    }
}

WaylandConnection::~WaylandConnection() {
    writer_.reset();
    reader_.reset();
    input_.Clear();
    for (auto& output : outputs_) {
        if (output->Place != nullptr) zxdg_output_v1_destroy(output->Place);
        if (wl_output_get_version(output->Proxy) >= WL_OUTPUT_RELEASE_SINCE_VERSION)
            wl_output_release(output->Proxy);
        else
            wl_output_destroy(output->Proxy);
    }
    outputs_.clear();
    if (places_ != nullptr) zxdg_output_manager_v1_destroy(places_);
    if (fractionalScale_ != nullptr) wp_fractional_scale_manager_v1_destroy(fractionalScale_);
    if (viewporter_ != nullptr) wp_viewporter_destroy(viewporter_);
    if (layerShell_ != nullptr) {
        if (zwlr_layer_shell_v1_get_version(layerShell_) >=
            ZWLR_LAYER_SHELL_V1_DESTROY_SINCE_VERSION)
            zwlr_layer_shell_v1_destroy(layerShell_);
        else
            wl_proxy_destroy(reinterpret_cast<wl_proxy*>(layerShell_));
    }
    if (shm_ != nullptr) wl_shm_destroy(shm_);
    if (compositor_ != nullptr) wl_compositor_destroy(compositor_);
    if (registry_ != nullptr) wl_registry_destroy(registry_);
    wl_display_flush(display_);
    wl_display_disconnect(display_);
}

void WaylandConnection::Global(void* data, wl_registry* registry, std::uint32_t name,
                               const char* interface, std::uint32_t version) {
    auto* self = static_cast<WaylandConnection*>(data);
    const std::string_view is(interface);
    if (is == wl_compositor_interface.name && self->compositor_ == nullptr) {
        self->compositor_ = Bind<wl_compositor>(registry, name, &wl_compositor_interface, version,
                                                kCompositorVersion);
    } else if (is == wl_shm_interface.name && self->shm_ == nullptr) {
        self->shm_ = Bind<wl_shm>(registry, name, &wl_shm_interface, version, 1);
    } else if (is == zwlr_layer_shell_v1_interface.name && self->layerShell_ == nullptr) {
        self->layerShell_ = Bind<zwlr_layer_shell_v1>(
            registry, name, &zwlr_layer_shell_v1_interface, version, kLayerShellVersion);
    } else if (is == wp_viewporter_interface.name && self->viewporter_ == nullptr) {
        self->viewporter_ =
            Bind<wp_viewporter>(registry, name, &wp_viewporter_interface, version, 1);
    } else if (is == wp_fractional_scale_manager_v1_interface.name &&
               self->fractionalScale_ == nullptr) {
        self->fractionalScale_ = Bind<wp_fractional_scale_manager_v1>(
            registry, name, &wp_fractional_scale_manager_v1_interface, version, 1);
    } else if (is == zxdg_output_manager_v1_interface.name && self->places_ == nullptr) {
        self->places_ = Bind<zxdg_output_manager_v1>(
            registry, name, &zxdg_output_manager_v1_interface, version, kPlacesVersion);
        for (auto& output : self->outputs_)
            self->WatchPlace(*output);
    } else if (is == wl_output_interface.name) {
        self->AddOutput(name, version);
    } else if (is == wl_seat_interface.name) {
        self->input_.AddSeat(
            name, Bind<wl_seat>(registry, name, &wl_seat_interface, version, kSeatVersion));
    }
}

void WaylandConnection::GlobalRemove(void* data, wl_registry*, std::uint32_t name) {
    auto* self = static_cast<WaylandConnection*>(data);
    self->RemoveOutput(name);
    self->input_.RemoveSeat(name);
}

void WaylandConnection::AddOutput(std::uint32_t name, std::uint32_t version) {
    auto output = std::make_unique<WaylandOutput>();
    output->Global = name;
    output->Connection = this;
    output->Proxy = Bind<wl_output>(registry_, name, &wl_output_interface, version, kOutputVersion);
    wl_output_add_listener(output->Proxy, &kOutputListener, output.get());
    WatchPlace(*output);
    outputs_.push_back(std::move(output));
}

void WaylandConnection::WatchPlace(WaylandOutput& output) {
    if (places_ == nullptr || output.Place != nullptr) return;
    output.Place = zxdg_output_manager_v1_get_xdg_output(places_, output.Proxy);
    zxdg_output_v1_add_listener(output.Place, &kPlaceListener, &output);
}

void WaylandConnection::RemoveOutput(std::uint32_t name) {
    const auto it = std::find_if(outputs_.begin(), outputs_.end(),
                                 [name](const auto& o) { return o->Global == name; });
    if (it == outputs_.end()) return;
    if (gone_) gone_(**it);
    // The callback may have changed the list: look again.
    const auto still = std::find_if(outputs_.begin(), outputs_.end(),
                                    [name](const auto& o) { return o->Global == name; });
    if (still == outputs_.end()) return;
    wl_output* proxy = (*still)->Proxy;
    if ((*still)->Place != nullptr) zxdg_output_v1_destroy((*still)->Place);
    outputs_.erase(still);
    if (wl_output_get_version(proxy) >= WL_OUTPUT_RELEASE_SINCE_VERSION)
        wl_output_release(proxy);
    else
        wl_output_destroy(proxy);
}

void WaylandConnection::WatchOutputs(std::function<void(WaylandOutput&)> changed,
                                     std::function<void(WaylandOutput&)> gone) {
    changed_ = std::move(changed);
    gone_ = std::move(gone);
}

void WaylandConnection::Flush() {
    if (broken_) return;
    if (wl_display_flush(display_) >= 0) {
        if (writer_) writer_->setEnabled(false);
        return;
    }
    if (errno != EAGAIN) {
        CheckBroken();
        return;
    }
    // The socket is full: the rest goes when the compositor has read some.
    if (!writer_) {
        writer_ =
            std::make_unique<QSocketNotifier>(wl_display_get_fd(display_), QSocketNotifier::Write);
        connect(writer_.get(), &QSocketNotifier::activated, this, [this] { Flush(); });
    }
    writer_->setEnabled(true);
}

bool WaylandConnection::Roundtrip() {
    if (broken_) return false;
    const bool ok = wl_display_roundtrip(display_) >= 0;
    if (!ok) CheckBroken();
    return ok;
}

void WaylandConnection::Read() {
    if (broken_) return;
    // Events read earlier (during a round trip) go first; then the socket.
    while (wl_display_prepare_read(display_) != 0) {
        if (wl_display_dispatch_pending(display_) < 0) {
            CheckBroken();
            return;
        }
    }
    Flush();
    if (wl_display_read_events(display_) < 0 || wl_display_dispatch_pending(display_) < 0) {
        CheckBroken();
    }
}

void WaylandConnection::BeforeSleep() {
    if (broken_) return;
    if (wl_display_dispatch_pending(display_) < 0) {
        CheckBroken();
        return;
    }
    Flush();
}

void WaylandConnection::CheckBroken() {
    if (broken_ || wl_display_get_error(display_) == 0) return;
    broken_ = true;
    if (reader_) reader_->setEnabled(false);
    if (writer_) writer_->setEnabled(false);
    if (lost_) lost_();
}

} // namespace veska
