// Xlib's default reaction to a protocol error is to end the process. The
// saver's own Xlib connections only note errors instead: a foreign window may
// vanish at any moment, and another client may be the external screen saver
// already. The handler is the process's, one for all its Xlib connections
// (Qt's own connection does not use it), so there is one note of the last
// error.
#pragma once

struct _XDisplay;

namespace veska {

// Makes Xlib note protocol errors instead of ending the process.
void NoteX11Errors();

void SyncX11(_XDisplay* display);
void ForgetX11Error();
bool X11ErrorSeen();

// Runs `call` and reports whether it returned non-zero and the server
// answered its requests without an error.
template <typename Call> bool X11Checked(_XDisplay* display, Call call) {
    SyncX11(display);
    ForgetX11Error();
    const bool ok = call() != 0;
    SyncX11(display);
    return ok && !X11ErrorSeen();
}

} // namespace veska
