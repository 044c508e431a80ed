// veska.scr: the screen saver on Windows. The system starts it with one
// switch (/s, /p HWND, /c, /a HWND); the portable entry point runs that mode.
#include "host/EntryPoint.h"
#include "platform/win32/CommandLine.h"
#include "platform/win32/Win32Application.h"
#include "platform/win32/Win32FrontEnd.h"
#include "platform/win32/Win32System.h"

#include <commctrl.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    using namespace veska::win32;
    // The settings dialog's track bars, up-down control and tooltips.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES | ICC_UPDOWN_CLASS |
                                                        ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);

    Win32Application app;
    Win32System system;
    Win32FrontEnd front(app, system);
    return veska::EntryPoint(SplitCommandLine(GetCommandLineW()), app, system, front);
}
