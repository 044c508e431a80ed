#include "platform/wayland/WaylandProbe.h"

#include <cstdint>
#include <cstring>

#include "platform/wayland/WaylandProtocols.h"

namespace veska {

namespace {

const wl_registry_listener kListener = {
    // global
    [](void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
        if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0)
            static_cast<WaylandOffer*>(data)->LayerShell = true;
    },
    // global_remove
    [](void*, wl_registry*, std::uint32_t) {},
};

} // namespace

WaylandOffer ProbeWayland() {
    WaylandOffer offer;
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) return offer;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kListener, &offer);
    offer.Connected = wl_display_roundtrip(display) >= 0;
    if (!offer.Connected) offer.LayerShell = false;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return offer;
}

} // namespace veska
