// The table of modes: for each mode of the command line, what it needs of
// the system and the run that serves it. Both programs (Linux's main and
// Windows' WinMain) parse their arguments with ParseCommandLine, build the
// services the mode's row asks for, and hand both to RunMode.
//
// The classic entry point is the table's first rows and RunMode's frame:
// /a changes the password and then passes the single-instance test; /c shows
// the settings dialog and ends with 138 without touching the lock; every
// other mode passes the test (138 when another instance holds the lock) and
// runs inside one error trap, whose box names the support address.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>

#include "host/cli/CommandLine.h"
#include "host/cli/RenderMode.h"
#include "ports/Application.h"
#include "ports/System.h"
#include "ports/Windows.h"

namespace veska {

inline constexpr const char* kInstanceMutexName = "VESKA Screen Saver by Quorvan.";
inline constexpr const char* kApplicationTitle = "Veska Screen Saver by Quorvan.";
inline constexpr const char* kPasswordProviderKey = "SCRSAVE";

// After the settings dialog, and when another instance holds the lock.
inline constexpr int kExitSettingsOrBusy = 138;
inline constexpr int kExitNormal = 0;
// A command line that cannot be run.
inline constexpr int kExitUsage = 2;

// What a program gives the modes. A mode whose row needs no display gets no
// front end.
struct ModeServices {
    ModeServices(Application& app, System& system, FrontEnd* front = nullptr)
        : App(app), Sys(system), Front(front) {}

    Application& App;
    System& Sys;
    FrontEnd* Front = nullptr;
    // The screen's ink for a page drawn offscreen; empty: only the
    // pixel-exact memory canvas.
    OffscreenInkMaker Ink;
    PageFileWriter WritePng;
    // The idle watch (--idle); empty where the system has none.
    std::function<int(const CommandLine&)> WatchIdle;
    // One line for the user that is no error (a switch that names no mode):
    // stderr on Linux; Windows, which has no console, says nothing.
    std::function<void(const std::string&)> Note;
};

// What a mode needs before it runs.
enum class Needs {
    Nothing,   // no display: it shows nothing, or only writes a file
    Display,   // windows of its own
    X11Window, // a window of another X11 program
};

// When the single-instance lock is taken.
enum class LockRule {
    Never,    // the settings dialog; XScreenSaver's modes (it may run one per screen)
    Held,     // from before the run to its end
    AfterRun, // the password change runs first, then the test
};

struct ModeRow {
    Mode Kind;
    Needs Display;
    LockRule Lock;
    // It draws pages, so settings given for one run apply to it.
    bool Draws;
    int (*Run)(ModeServices& services, const CommandLine& line);

    // It shows a page and takes no text: Qt may start without the desktop's
    // theme and input method.
    bool PageOnly() const { return Draws && Display != Needs::Nothing; }
};

std::span<const ModeRow> ModeTable();
const ModeRow& RowOf(Mode mode);

// What every mode that draws settles before anything is shown, even before a
// display is chosen: a collection named on the command line that cannot be
// read ends the run (`report` is told why; the result is the exit code), and
// a fixed seed fixes the random source.
std::optional<int> PrepareRun(const CommandLine& line,
                              const std::function<void(const std::string&)>& report);

// Runs the command line's mode after PrepareRun: the lock as its row says,
// the run, the exit code.
int RunMode(ModeServices& services, const CommandLine& line);

// The display server a mode runs on: X11 for the modes that draw into X11
// windows; else the one asked for; else Wayland in a Wayland session
// (`waylandSession`: $WAYLAND_DISPLAY is set), X11 otherwise.
DisplayServer ChooseDisplayServer(const CommandLine& line, bool waylandSession);

// How a run names itself to another that finds the lock held: "veska /s",
// "veska --window", "veska /p 1234".
std::string RunName(const CommandLine& line);

// The note for a run that finds the lock held by `holder` (a RunName with
// its process; empty when the system cannot tell).
std::string BusyNote(const std::string& holder);

// The text of the error box: the support address and the error's message.
std::string EntryErrorText(const std::string& message);

} // namespace veska
