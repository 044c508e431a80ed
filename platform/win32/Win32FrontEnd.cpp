#include "platform/win32/Win32FrontEnd.h"

#include "platform/win32/SaverWindows.h"
#include "platform/win32/Shell.h"
#include "platform/win32/dialog/Win32ParsView.h"
#include "settings/FilePaths.h"
#include "settings/dialog/ParsForm.h"

namespace veska::win32 {

void Win32FrontEnd::SetScreenSaverRunning(bool running) {
    BOOL previous = FALSE;
    SystemParametersInfoW(SPI_SCREENSAVERRUNNING, running ? TRUE : FALSE, &previous, 0);
}

void Win32FrontEnd::ShowSettingsDialog() {
    // The wide path as Windows gives it, so any folder name works.
    const std::filesystem::path saver = win32::ExecutablePath();
    Win32ParsView view(system_.Title());
    TParsForm form(view, {ReplaceExtension(saver, ".cfg"), ReplaceExtension(saver, ".pms")});
    view.Run(form);
}

std::unique_ptr<Surface> Win32FrontEnd::OpenSaverWindow(WindowListener& listener) {
    return win32::OpenSaverWindow(app_, listener);
}

std::vector<std::unique_ptr<Surface>>
Win32FrontEnd::OpenExtraSaverWindows(WindowListener& listener) {
    return win32::OpenExtraSaverWindows(listener);
}

std::unique_ptr<Surface> Win32FrontEnd::OpenPreviewWindow(NativeHandle parent,
                                                          WindowListener& listener) {
    return win32::OpenPreviewWindow(reinterpret_cast<HWND>(parent), listener);
}

} // namespace veska::win32
