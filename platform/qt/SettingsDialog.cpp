#include "platform/qt/SettingsDialog.h"

namespace veska {

// The dialog is not part of this program yet: /c shows nothing and ends as
// after the dialog.
void RunSettingsDialog(System&) {}

} // namespace veska
