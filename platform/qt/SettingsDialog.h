// The settings dialog (/c), shown modally.
#pragma once

#include "platform/Platform.h"

namespace veska {

void RunSettingsDialog(System& system);

} // namespace veska
