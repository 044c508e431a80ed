// xss-suspend: suspends the X server's screen saver through the
// MIT-SCREEN-SAVER extension, as a video player does while it plays, and
// holds the suspension until it is ended (the server lifts it when the
// client leaves). Prints "suspended" once the server has the request.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>
#include <cstdio>
#include <unistd.h>

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "xss-suspend: cannot open the display\n");
        return 1;
    }
    XScreenSaverSuspend(display, True);
    XSync(display, False);
    std::printf("suspended\n");
    std::fflush(stdout);
    for (;;)
        pause();
}
