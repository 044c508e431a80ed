// --render FILE.png: one finished page, drawn offscreen with the settings,
// font and poems beside the executable, by the same page cycle as the saver.
#pragma once

#include "host/ExtraModes.h"
#include "platform/Platform.h"

namespace veska {

// Returns the exit code: 0 when the page was written, 1 otherwise (the reason
// goes to stderr).
int RenderPageMode(System& system, const ExtraMode& mode);

} // namespace veska
