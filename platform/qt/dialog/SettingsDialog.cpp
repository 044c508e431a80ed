#include "platform/qt/dialog/SettingsDialog.h"

#include "platform/qt/dialog/QtParsView.h"
#include "settings/dialog/ParsForm.h"

namespace veska {

void RunSettingsDialog(const ParsPaths& paths, std::uint8_t firstRunRussianUI) {
    QtParsView view(QString::fromLatin1(kSettingsAppTitle));
    TParsForm form(view, paths, firstRunRussianUI);
    view.Attach(form);
    bool created = false;
    view.Guarded([&] {
        form.FormCreate();
        created = true;
    });
    if (!created) return;
    view.exec();
    // However the dialog ended, the collection is stored once more.
    view.Guarded([&] { form.FormClose(); });
}

} // namespace veska
