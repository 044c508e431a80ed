// The windows and dialogs of the Windows front end.
#pragma once

#include "platform/win32/Win32Application.h"
#include "platform/win32/Win32System.h"
#include "ports/Windows.h"

namespace veska::win32 {

class Win32FrontEnd final : public FrontEnd {
public:
    Win32FrontEnd(Win32Application& app, Win32System& system) : app_(app), system_(system) {}

    void SetApplicationTitle(const std::string& title) override { system_.SetTitle(title); }
    void SetScreenSaverRunning(bool running) override;
    void ShowSettingsDialog() override;
    // The window the settings dialog is modal to (the Screen Saver Settings
    // panel's), or null.
    void SetDialogOwner(HWND owner) { owner_ = owner; }
    std::unique_ptr<Surface> OpenSaverWindow(WindowListener& listener) override;
    std::vector<std::unique_ptr<Surface>> OpenExtraSaverWindows(WindowListener& listener) override;
    std::unique_ptr<Surface> OpenPreviewWindow(NativeHandle parent,
                                               WindowListener& listener) override;

private:
    Win32Application& app_;
    Win32System& system_;
    HWND owner_ = nullptr;
};

} // namespace veska::win32
