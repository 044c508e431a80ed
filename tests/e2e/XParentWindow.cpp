// A foreign window for the end-to-end tests: stands in for the display
// settings' preview area or XScreenSaver's window.
//   x-parent-window WIDTH HEIGHT X Y
// Creates and maps a plain window, prints its id in decimal, then waits for a
// line on stdin: "destroy" destroys the window (and with it any child a saver
// put inside) and waits for the next line; end of input ends the program.
#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: x-parent-window WIDTH HEIGHT X Y\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "x-parent-window: cannot open the display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    const Window window = XCreateSimpleWindow(
        display, RootWindow(display, screen), std::atoi(argv[3]), std::atoi(argv[4]),
        static_cast<unsigned>(std::atoi(argv[1])), static_cast<unsigned>(std::atoi(argv[2])), 0,
        BlackPixel(display, screen), WhitePixel(display, screen));
    // Without a window manager nothing would place it where asked otherwise.
    XSetWindowAttributes attrs{};
    attrs.override_redirect = True;
    XChangeWindowAttributes(display, window, CWOverrideRedirect, &attrs);
    XMapRaised(display, window);
    XSync(display, False);
    std::cout << window << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line == "destroy") {
            XDestroyWindow(display, window);
            XSync(display, False);
            std::cout << "destroyed" << std::endl;
        }
    }
    XCloseDisplay(display);
    return 0;
}
