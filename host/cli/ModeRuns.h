// The run of each mode of the table (Modes.h), built from the engine's parts
// over the ports.
#pragma once

#include "host/cli/CommandLine.h"
#include "host/cli/Modes.h"

namespace veska {

// The default window of --window, in logical pixels, on a primary screen of
// `screen` logical pixels: 4:3, at most 1024 x 768 and three quarters of the
// screen.
ScreenSize DefaultTryOutSize(ScreenSize screen);

// /a ID: the system's password change, parented to window ID.
int ChangePassword(ModeServices& s, const CommandLine& line);
// /c: the settings dialog, modal; 138.
int ShowSettings(ModeServices& s, const CommandLine& line);
// /p ID: the preview inside window ID; errors end in the error box.
int RunPreviewMode(ModeServices& s, const CommandLine& line);
// /s: full screen on every monitor; errors end in the error box.
int RunSaver(ModeServices& s, const CommandLine& line);
// A switch that names no mode: nothing but a note.
int RunNothing(ModeServices& s, const CommandLine& line);
// --window: the full-size run in an ordinary window; a key, a click or
// closing the window ends it.
int RunTryOut(ModeServices& s, const CommandLine& line);
// --root: the full-size run in XScreenSaver's window (or the root window);
// SIGTERM ends it and the poem number is stored. Errors go to stderr.
int RunRoot(ModeServices& s, const CommandLine& line);
// --window-id ID: the preview inside that window. Errors go to stderr.
int RunWindowId(ModeServices& s, const CommandLine& line);
// --render FILE.png: one page written to a file.
int RunRender(ModeServices& s, const CommandLine& line);
// --record FILE.inkml|FILE.svg: that page with the pen's course.
int RunRecord(ModeServices& s, const CommandLine& line);
// --idle SECONDS: the system's idle watch.
int RunIdle(ModeServices& s, const CommandLine& line);
// --help, --version: on stdout.
int ShowUsage(ModeServices& s, const CommandLine& line);
int ShowVersion(ModeServices& s, const CommandLine& line);

} // namespace veska
