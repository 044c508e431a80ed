// The settings mode (/c): the settings dialog, shown modally. Needs a
// running QApplication.
#pragma once

#include "settings/dialog/ParsForm.h"

namespace veska {

// The application's title in the settings mode, the caption of its message boxes.
inline constexpr const char* kSettingsAppTitle = "Veska Screen Saver by Quorvan.";

// Shows the dialog for the given files until it is closed, in the language
// `firstRunRussianUI` names while there is no settings file. Errors are
// shown in message boxes, never thrown.
void RunSettingsDialog(const ParsPaths& paths, std::uint8_t firstRunRussianUI);

} // namespace veska
