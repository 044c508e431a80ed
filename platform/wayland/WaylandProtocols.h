// The Wayland protocols the front end speaks, as C++ sees them: the core
// protocol, the layer shell (the project's own description of it), the
// viewporter, fractional scaling and the outputs' places (xdg-output). The build renames the layer
// shell's argument `namespace`, a keyword of C++.
#pragma once

#include <cstdint>
#include <wayland-client.h>

#include "fractional-scale-v1-client-protocol.h"
#include "viewporter-client-protocol.h"
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"
