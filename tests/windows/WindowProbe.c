/* Tells the end-to-end tests where a top-level window of a Wine program is:
   inside Wine's desktop there is no X window per program to ask.
     window-probe TITLE           the window with that (ASCII) title
     window-probe --class CLASS   the window of that class, e.g. #32770 for a dialog
   prints its client area as "left top width height" in screen pixels; exit
   status 1 when there is no such visible window. */
#include <windows.h>

#include <stdio.h>
#include <string.h>

int main(int argc, char** argv) {
    HWND window = NULL;
    if (argc == 2)
        window = FindWindowA(NULL, argv[1]);
    else if (argc == 3 && strcmp(argv[1], "--class") == 0)
        window = FindWindowA(argv[2], NULL);
    else {
        fputs("usage: window-probe TITLE | --class CLASS\n", stderr);
        return 2;
    }
    if (!window || !IsWindowVisible(window)) return 1;
    RECT client;
    GetClientRect(window, &client);
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    printf("%ld %ld %ld %ld\n", (long)origin.x, (long)origin.y, (long)client.right,
           (long)client.bottom);
    return 0;
}
