#include "platform/win32/Win32FrontEnd.h"

#include "platform/win32/SaverWindows.h"
#include "platform/win32/Shell.h"
#include "platform/win32/dialog/Win32ParsView.h"
#include "settings/FileLocations.h"
#include "settings/UiLanguage.h"
#include "settings/dialog/ParsForm.h"

namespace veska::win32 {

void Win32FrontEnd::SetScreenSaverRunning(bool running) {
    BOOL previous = FALSE;
    SystemParametersInfoW(SPI_SCREENSAVERRUNNING, running ? TRUE : FALSE, &previous, 0);
}

void Win32FrontEnd::ShowSettingsDialog() {
    // The wide path as Windows gives it, so any folder name works.
    const FileLocations places(win32::ExecutablePath(), KnownUserFolders());
    Win32ParsView view(system_.Title());
    TParsForm form(view, ParsPathsFor(places), FirstRunRussianUI(system_.UserLanguage()));
    view.Run(form, owner_);
}

std::unique_ptr<Surface> Win32FrontEnd::OpenSaverWindow(WindowListener& listener) {
    return win32::OpenSaverWindow(app_, listener);
}

std::vector<std::unique_ptr<Surface>>
Win32FrontEnd::OpenFurtherSaverWindows(WindowListener& listener) {
    return win32::OpenFurtherSaverWindows(app_, listener);
}

std::unique_ptr<Surface> Win32FrontEnd::OpenPreviewWindow(NativeHandle parent,
                                                          WindowListener& listener) {
    return win32::OpenPreviewWindow(reinterpret_cast<HWND>(parent), listener);
}

} // namespace veska::win32
