// What the compositor of $WAYLAND_DISPLAY offers, asked for a moment before
// a front end is chosen: whether it is there at all, and whether it has the
// layer shell the saver's own pages need.
#pragma once

namespace veska {

struct WaylandOffer {
    bool Connected = false;
    bool LayerShell = false;
};

WaylandOffer ProbeWayland();

} // namespace veska
