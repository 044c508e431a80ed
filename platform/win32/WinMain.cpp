// veska.scr: the screen saver on Windows. The system starts it with one
// switch (/s, /p HWND, /c, /a HWND); the portable command line and table of
// modes run it, `--render FILE.png` among them.
#include "host/cli/CommandLine.h"
#include "host/cli/Modes.h"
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

namespace {

using namespace veska;

// A command line that cannot be run: where the program was started from a
// console (or with its stderr redirected) a line there; otherwise, since a
// screen saver has no console, the entry point's box.
int Refuse(win32::Win32System& system, const std::string& why) {
    const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    if (err != nullptr && err != INVALID_HANDLE_VALUE) {
        std::cerr << "veska: " << why << '\n' << kTryHelp << '\n';
    } else {
        system.ShowMessage(EntryErrorText(why));
    }
    return kExitUsage;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    using namespace veska::win32;
    Win32System system;
    CommandLine line;
    try {
        line = ParseCommandLine(SplitCommandLine(GetCommandLineW()));
    } catch (const CommandLineError& e) {
        return Refuse(system, e.what());
    }
    // Run with no argument (the shell's Configure verb), a screen saver shows
    // its settings.
    if (line.Kind == Mode::NoSwitch) line.Kind = Mode::Settings;
    switch (line.Kind) {
    case Mode::Window:
    case Mode::Root:
    case Mode::WindowId:
    case Mode::Idle:
        // Windows has no XScreenSaver to host these, and /s is the window to try.
        return Refuse(system, "this option is one of the Linux saver's");
    default:
        break;
    }

    // The settings dialog's track bars, up-down control and tooltips.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES | ICC_UPDOWN_CLASS |
                                                        ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    InstallNoticeBoxes();

    Win32Application app;
    Win32FrontEnd front(app, system);
    if (line.Kind == Mode::Settings) front.SetDialogOwner(reinterpret_cast<HWND>(line.Window));
    if (const std::optional<int> end =
            PrepareRun(line, [&](const std::string& why) { system.ShowMessage(why); }))
        return *end;
    ModeServices services(app, system, &front);
    services.Ink = [](ScreenSize size) { return std::make_unique<GdiplusInkPage>(size); };
    services.WritePng = SavePngWithGdiplus;
    return RunMode(services, line);
}
