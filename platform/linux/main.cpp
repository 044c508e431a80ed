// veska: the screen saver on Linux. The classic switches (/s, /p ID, /c,
// /a ID) run through the portable entry point; the Linux front end adds a
// window to try the saver in, offscreen rendering of one page, and
// XScreenSaver's conventions. /s shows its pages through the saver's own
// Wayland front end where the compositor has the layer shell, and through
// Qt's windows (X11, or Qt's Wayland plugin) everywhere else.
#include <QApplication>
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "base/Random.h"
#include "host/OffscreenPage.h"
#include "host/RunData.h"
#include "host/cli/CommandLine.h"
#include "host/cli/ModeRuns.h"
#include "host/cli/Modes.h"
#include "host/cli/RenderMode.h"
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

int RunMode(const veska::ExtraMode& extra, veska::QtApplication& app, veska::LinuxSystem& system,
            veska::FrontEnd& front) {
    using veska::ExtraModeKind;
    switch (extra.Kind) {
    case ExtraModeKind::None:
        return veska::EntryPoint(extra.Args, app, system, front);
    case ExtraModeKind::Window:
        return veska::RunTryOutMode(app, system, front, extra);
    case ExtraModeKind::Root:
        return veska::RunRootMode(app, system, front, extra);
    case ExtraModeKind::WindowId:
        return veska::RunWindowIdMode(app, system, front, extra);
    case ExtraModeKind::Render:
    case ExtraModeKind::Idle:
    case ExtraModeKind::Help:
    case ExtraModeKind::Version:
        break;
    }
    return 0;
}

// /s on the compositor's layer shell. Qt only paints: no platform plugin,
// no window of Qt's; errors go to stderr.
int RunWaylandPages(const veska::ExtraMode& extra, int& qtArgc, char** qtArgv) {
    using namespace veska;
    // Never destroyed: the process ends without Qt's shutdown, as below.
    auto* core = new QCoreApplication(qtArgc, qtArgv);
    (void)core;
    LinuxSystem system;
    CloseSignals closeSignals;
    try {
        WaylandConnection wl;
        WaylandApplication app;
        WaylandFrontEnd front(wl, app, closeSignals);
        return EntryPoint(extra.Args, app, system, front);
    } catch (const Exception& e) {
        std::cerr << "veska: " << e.what() << '\n';
        return 1;
    }
}

} // namespace

int main(int argc, char** argv) {
    using namespace veska;
    const std::vector<std::string> args(argv + 1, argv + argc);
    ExtraMode extra;
    try {
        extra = ParseExtraMode(args);
    } catch (const EConvertError& e) {
        std::cerr << "veska: " << e.what() << '\n' << ExtraModesUsage();
        return 2;
    }
    if (extra.Kind == ExtraModeKind::Help) {
        std::cout << ExtraModesUsage();
        return 0;
    }
    if (extra.Kind == ExtraModeKind::Version) {
        std::cout << "veska " << VESKA_VERSION << '\n';
        return 0;
    }
    // A collection named on the command line that cannot be read ends the
    // run before any window opens, in every mode.
    try {
        CheckChosenPoems(extra.Overrides);
    } catch (const Exception& e) {
        std::cerr << "veska: " << e.what() << '\n';
        return 1;
    }
    if (extra.Seed) SetRng(std::make_unique<DefaultRandom>(*extra.Seed));

    // Qt sees none of the user's arguments: "/p 1234" or "-root" are ours.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr, nullptr, nullptr};

    if (extra.Kind == ExtraModeKind::Render) {
        QCoreApplication core(qtArgc, qtArgv);
        LinuxSystem system;
        if (extra.PixelExact) return RenderPageMode(system, extra, SavePng);
        return RenderPageMode(system, extra, SavePng, PainterInkPages());
    }

    if (extra.Kind == ExtraModeKind::Idle) {
        // The watcher shows nothing itself: no window system of Qt's.
        QCoreApplication core(qtArgc, qtArgv);
        QtApplication app;
        LinuxSystem system;
        CloseSignals closeSignals;
        const int code = RunIdleWatchMode(app, system, closeSignals, extra);
        std::fflush(nullptr);
        return code;
    }

    const DisplayChoice display = PrepareDisplay(extra);
    if (display.Kind == FrontEndKind::None) return 1;
    if (display.Kind == FrontEndKind::WaylandPages) {
        const int code = RunWaylandPages(extra, qtArgc, qtArgv);
        // As below: nothing is left to do but end.
        std::fflush(nullptr);
        std::_Exit(code);
    }
    // Qt's platform as chosen: Qt reads it from its own arguments.
    std::string platformOption = "-platform";
    std::string platform = display.QtPlatform;
    if (!platform.empty()) {
        qtArgv[1] = platformOption.data();
        qtArgv[2] = platform.data();
        qtArgc = 3;
    }
    LeanQtStart lean(ShowsOnlyAPage(extra, args));
    auto* qt = new QApplication(qtArgc, qtArgv);
    lean.Restore();
    QApplication::setQuitOnLastWindowClosed(false);
    if (!CheckForeignWindows(extra, args)) return 1;
    if (extra.Kind == ExtraModeKind::None || extra.Kind == ExtraModeKind::Window) {
        InstallNoticeBoxes();
    }
    int code = 0;
    {
        QtApplication app;
        LinuxSystem system;
        CloseSignals closeSignals;
        std::unique_ptr<FrontEnd> front;
        if (QtFrontEnd::OnX11()) {
            front = std::make_unique<X11FrontEnd>(app, system, closeSignals);
        } else {
            front = std::make_unique<QtFrontEnd>(app, system, closeSignals);
        }
        code = RunMode(extra, app, system, *front);
    }
    // Everything of the run is stored and its windows are closed. Qt's own
    // shutdown would now load the whole font configuration only to free it
    // again (a noticeable delay between a key press and the end), so the
    // process ends here; the system closes the display connection.
    (void)qt;
    std::fflush(nullptr);
    std::_Exit(code);
}
