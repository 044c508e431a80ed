// veska.scr: the screen saver on Windows. The system starts it with one
// switch (/s, /p HWND, /c, /a HWND); the portable entry point runs that mode.
// `--render FILE.png [--size WxH] [--seed N]` draws one page offscreen, as
// the Linux binary does, without opening a window.
#include "base/Errors.h"
#include "base/Random.h"
#include "host/OffscreenPage.h"
#include "host/cli/CommandLine.h"
#include "host/cli/Modes.h"
#include "host/cli/RenderMode.h"
#include "platform/win32/CommandLine.h"
#include "platform/win32/GdiplusInk.h"
#include "platform/win32/GdiplusPng.h"
#include "platform/win32/NoticeBox.h"
#include "platform/win32/Win32Application.h"
#include "platform/win32/Win32FrontEnd.h"
#include "platform/win32/Win32System.h"

#include <commctrl.h>

#include <iostream>
#include <memory>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    using namespace veska::win32;
    const std::vector<std::string> args = SplitCommandLine(GetCommandLineW());
    veska::ExtraMode extra;
    try {
        extra = veska::ParseExtraMode(args);
    } catch (const veska::EConvertError& e) {
        std::cerr << "veska: " << e.what() << '\n'
                  << "usage: veska.scr [/s | /p HWND | /c | /a HWND]\n"
                     "       veska.scr --render FILE.png [--size WxH] [--seed N] "
                     "[--pixel-exact]\n";
        return 2;
    }
    if (extra.Kind == veska::ExtraModeKind::Render) {
        if (extra.Seed) veska::SetRng(std::make_unique<veska::DefaultRandom>(*extra.Seed));
        Win32System system;
        if (extra.PixelExact) return veska::RenderPageMode(system, extra, SavePngWithGdiplus);
        return veska::RenderPageMode(system, extra, SavePngWithGdiplus, [](veska::ScreenSize size) {
            return std::make_unique<GdiplusInkPage>(size);
        });
    }
    if (extra.Kind != veska::ExtraModeKind::None) {
        // Windows has no XScreenSaver to host these, and /s is the window to try.
        std::cerr << "veska: " << args[0] << " is an option of the Linux saver\n";
        return 2;
    }

    // The settings dialog's track bars, up-down control and tooltips.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES | ICC_UPDOWN_CLASS |
                                                        ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    InstallNoticeBoxes();

    Win32Application app;
    Win32System system;
    Win32FrontEnd front(app, system);
    front.SetDialogOwner(reinterpret_cast<HWND>(SettingsOwner(args)));
    return veska::EntryPoint(args, app, system, front);
}
