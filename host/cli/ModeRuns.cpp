#include "host/cli/ModeRuns.h"

#include <algorithm>
#include <exception>

#include "base/Errors.h"
#include "host/Preview.h"
#include "host/RunContext.h"
#include "host/SaverRun.h"
#include "host/StopRules.h"
#include "host/cli/ConsoleSystem.h"
#include "host/cli/Modes.h"

namespace veska {

namespace {

// Errors that escape a run end in the entry point's error box.
template <typename Run> int Guarded(System& system, Run run) {
    try {
        run();
    } catch (const std::exception& e) {
        system.ShowMessage(EntryErrorText(e.what()));
    }
    return kExitNormal;
}

// XScreenSaver's modes never open a window of their own: there may be nobody
// to close it, and the daemon would wait for the hack forever. Errors go to
// stderr and end the run with exit code 1.
template <typename Run> int HackGuarded(System& system, Run run) {
    ConsoleSystem console(system);
    try {
        run(console);
    } catch (const std::exception& e) {
        console.ShowMessage(e.what());
    }
    return console.Told() ? 1 : kExitNormal;
}

} // namespace

ScreenSize DefaultTryOutSize(ScreenSize screen) {
    std::int32_t width = std::min(1024, screen.Width * 3 / 4);
    std::int32_t height = std::min(768, screen.Height * 3 / 4);
    width = std::min(width, height * 4 / 3);
    height = std::min(height, width * 3 / 4);
    return {std::max(width, 64), std::max(height, 48)};
}

int RunTryOutMode(Application& app, System& system, FrontEnd& front, const ExtraMode& mode) {
    std::unique_ptr<InstanceLock> lock = system.LockInstance(kInstanceMutexName);
    if (!lock) return kExitSettingsOrBusy;
    return Guarded(system, [&] {
        RunContext ctx(app, system);
        ctx.Overrides = mode.Overrides;
        if (!FormCreate(ctx)) return;
        SaverWindowListener listener(ctx, /*mouseMoves=*/false);
        std::unique_ptr<Surface> window = front.OpenTryOutWindow(listener, mode.Size);
        if (!window) throw Exception("--window needs a window system that has ordinary windows");
        RunFullSize(ctx, front, *window, window->PageSize());
    });
}

int RunRootMode(Application& app, System& system, FrontEnd& front, const ExtraMode& mode) {
    return HackGuarded(system, [&](System& console) {
        RunContext ctx(app, console);
        ctx.Overrides = mode.Overrides;
        if (!FormCreate(ctx)) return;
        // XScreenSaver watches the user itself and ends the run with SIGTERM.
        SaverWindowListener listener(ctx, /*mouseMoves=*/false);
        std::unique_ptr<Surface> window = front.OpenHackWindow(listener);
        if (!window) throw Exception("--root needs an X11 display");
        RunFullSize(ctx, front, *window, window->PageSize());
    });
}

int RunWindowIdMode(Application& app, System& system, FrontEnd& front, const ExtraMode& mode) {
    return HackGuarded(system, [&](System& console) {
        RunContext ctx(app, console);
        ctx.Overrides = mode.Overrides;
        ctx.PreviewMode = true;
        RunPreview(ctx, mode.WindowId, front);
    });
}

} // namespace veska
