#include "platform/x11/X11Errors.h"

#include <X11/Xlib.h>

namespace veska {

namespace {

int g_lastError = 0;

int NoteError(::Display*, XErrorEvent* event) {
    g_lastError = event->error_code;
    return 0;
}

} // namespace

void NoteX11Errors() {
    XSetErrorHandler(NoteError);
}

void SyncX11(_XDisplay* display) {
    XSync(display, False);
}

void ForgetX11Error() {
    g_lastError = 0;
}

bool X11ErrorSeen() {
    return g_lastError != 0;
}

} // namespace veska
