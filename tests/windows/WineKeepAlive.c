/* Keeps Wine's desktop alive for a whole test run: the desktop process ends
   when the last program attached to it ends, and starting it again for every
   test costs seconds. It shows nothing and waits until it is killed. */
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
    (void)instance;
    (void)previous;
    (void)commandLine;
    (void)show;
    /* A real (hidden) top-level window: it makes Wine start the desktop
       process now, off the pipes of any test. */
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, NULL, NULL, NULL, NULL);
    GetDesktopWindow();
    MSG msg;
    while (GetMessageW(&msg, NULL, 0, 0) > 0)
        DispatchMessageW(&msg);
    DestroyWindow(window);
    return 0;
}
