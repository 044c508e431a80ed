// veska: the screen saver on Linux. The portable command line names the
// mode; this program builds what the mode's row asks for (nothing, Qt's
// windows on X11 or Wayland, or the saver's own layer-shell pages for /s) and
// runs it through the portable table of modes.
#include <QApplication>
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "host/cli/CommandLine.h"
#include "host/cli/Modes.h"
#include "ink/PngFile.h"
#include "platform/linux/CloseSignals.h"
#include "platform/linux/DisplayChoice.h"
#include "platform/linux/IdleWatchMode.h"
#include "platform/linux/LinuxSystem.h"
#include "platform/qt/LeanQtStart.h"
#include "platform/qt/NoticeBox.h"
#include "platform/qt/PainterInkPages.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/QtFrontEnd.h"
#include "platform/wayland/WaylandConnection.h"
#include "platform/wayland/WaylandFrontEnd.h"
#include "platform/x11/X11FrontEnd.h"

namespace {

using namespace veska;

void NoteOnStderr(const std::string& text) {
    std::cerr << "veska: " << text << '\n';
}

// Everything of the run is stored and its windows are closed. Qt's own
// shutdown would now load the whole font configuration only to free it again
// (a noticeable delay between a key press and the end), so the process ends
// here; the system closes the display connection.
[[noreturn]] void End(int code) {
    std::fflush(nullptr);
    std::_Exit(code);
}

// The modes that show nothing: no display, no window system of Qt's.
int RunWithoutDisplay(const CommandLine& line, int& qtArgc, char** qtArgv) {
    QCoreApplication core(qtArgc, qtArgv);
    QtApplication app;
    LinuxSystem system;
    ModeServices services{app, system};
    services.Ink = PainterInkPages();
    services.WritePng = SavePng;
    services.Note = NoteOnStderr;
    services.WatchIdle = [&](const CommandLine& idle) {
        // Only the watcher turns signals into close requests: a page being
        // written to a file ends on SIGTERM as any program does.
        CloseSignals closeSignals;
        return RunIdleWatchMode(app, system, closeSignals, idle);
    };
    const int code = RunMode(services, line);
    std::fflush(nullptr);
    return code;
}

// /s on the compositor's layer shell. Qt only paints: no platform plugin,
// no window of Qt's; errors go to stderr.
int RunWaylandPages(const CommandLine& line, int& qtArgc, char** qtArgv) {
    // Never destroyed: the process ends without Qt's shutdown.
    auto* core = new QCoreApplication(qtArgc, qtArgv);
    (void)core;
    LinuxSystem system;
    CloseSignals closeSignals;
    try {
        WaylandConnection wl;
        WaylandApplication app;
        WaylandFrontEnd front(wl, app, closeSignals);
        ModeServices services{app, system, &front};
        services.Note = NoteOnStderr;
        return RunMode(services, line);
    } catch (const Exception& e) {
        NoteOnStderr(e.what());
        return 1;
    }
}

// Qt's own windows, on X11 or Qt's Wayland plugin.
int RunOnQt(const CommandLine& line, const DisplayChoice& display, int& qtArgc, char** qtArgv) {
    // Qt's platform as chosen: Qt reads it from its own arguments.
    std::string platformOption = "-platform";
    std::string platform = display.QtPlatform;
    if (!platform.empty()) {
        qtArgv[1] = platformOption.data();
        qtArgv[2] = platform.data();
        qtArgc = 3;
    }
    LeanQtStart lean(RowOf(line.Kind).PageOnly());
    // Never destroyed: see End.
    auto* qt = new QApplication(qtArgc, qtArgv);
    (void)qt;
    lean.Restore();
    QApplication::setQuitOnLastWindowClosed(false);
    if (!CheckForeignWindows(line)) return 1;
    // XScreenSaver's modes open no window of their own.
    if (line.Kind != Mode::Root && line.Kind != Mode::WindowId) InstallNoticeBoxes();
    QtApplication app;
    LinuxSystem system;
    CloseSignals closeSignals;
    std::unique_ptr<FrontEnd> front;
    if (QtFrontEnd::OnX11()) {
        front = std::make_unique<X11FrontEnd>(app, system, closeSignals);
    } else {
        front = std::make_unique<QtFrontEnd>(app, system, closeSignals);
    }
    ModeServices services{app, system, front.get()};
    services.Note = NoteOnStderr;
    return RunMode(services, line);
}

} // namespace

int main(int argc, char** argv) {
    CommandLine line;
    try {
        line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
        // A window that is no window ends here, never in a box nobody asked for.
        if (line.WindowError) throw CommandLineError(*line.WindowError);
    } catch (const CommandLineError& e) {
        std::cerr << "veska: " << e.what() << '\n' << kTryHelp << '\n';
        return kExitUsage;
    }
    // Without a switch: the saver in a window, as XScreenSaver's hacks run.
    if (line.Kind == Mode::NoSwitch) line.Kind = Mode::Window;
    if (const std::optional<int> end = PrepareRun(line, NoteOnStderr)) return *end;

    // Qt sees none of the user's arguments: "/p 1234" or "-root" are ours.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr, nullptr, nullptr};
    if (RowOf(line.Kind).Display == Needs::Nothing) return RunWithoutDisplay(line, qtArgc, qtArgv);

    const DisplayChoice display = PrepareDisplay(line);
    if (display.Kind == FrontEndKind::None) return 1;
    if (display.Kind == FrontEndKind::WaylandPages) End(RunWaylandPages(line, qtArgc, qtArgv));
    End(RunOnQt(line, display, qtArgc, qtArgv));
}
