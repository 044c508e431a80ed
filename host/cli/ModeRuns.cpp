#include "host/cli/ModeRuns.h"

#include <algorithm>
#include <exception>
#include <iostream>

#include "base/Errors.h"
#include "host/PasswordHooks.h"
#include "host/Preview.h"
#include "host/RunContext.h"
#include "host/SaverRun.h"
#include "host/StopRules.h"
#include "host/cli/ConsoleSystem.h"
#include "host/cli/RecordMode.h"
#include "host/cli/RenderMode.h"

#ifndef VESKA_VERSION
#error "VESKA_VERSION must name the version"
#endif

namespace veska {

namespace {

// Errors that escape a run end in the entry point's error box.
template <typename Run> int InErrorBox(System& system, Run run) {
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
template <typename Run> int OnStderr(System& system, Run run) {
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

int ChangePassword(ModeServices& s, const CommandLine& line) {
    PasswordHooks hooks;
    const PasswordHooksScope loaded(hooks, s.Sys);
    // Without a usable parent window there is nothing to show.
    if (line.Window != 0 && !line.WindowError && hooks.PwdChangePasswordA != nullptr)
        hooks.PwdChangePasswordA(kPasswordProviderKey, WindowPointer(line.Window), 0, 0);
    return kExitNormal;
}

int ShowSettings(ModeServices& s, const CommandLine&) {
    s.Front->SetApplicationTitle(kApplicationTitle);
    s.Front->ShowSettingsDialog();
    return kExitSettingsOrBusy;
}

int RunPreviewMode(ModeServices& s, const CommandLine& line) {
    RunContext ctx(s.App, s.Sys);
    ctx.Data.Overrides = line.Overrides;
    return InErrorBox(s.Sys, [&] {
        // A window argument that is no number fails here, inside the trap,
        // as the classic entry point's conversion does.
        if (line.WindowError) throw EConvertError(*line.WindowError);
        const PasswordHooksScope hooks(ctx.Control.Hooks, s.Sys);
        ctx.Control.PreviewMode = true;
        RunPreview(ctx, line.Window, *s.Front);
    });
}

int RunSaver(ModeServices& s, const CommandLine& line) {
    RunContext ctx(s.App, s.Sys);
    ctx.Data.Overrides = line.Overrides;
    InErrorBox(s.Sys, [&] {
        const PasswordHooksScope hooks(ctx.Control.Hooks, s.Sys);
        RunSaverMode(ctx, *s.Front);
    });
    return ctx.Control.DisplayLost ? 1 : kExitNormal;
}

int RunNothing(ModeServices& s, const CommandLine& line) {
    if (s.Note && !line.Switch.empty())
        s.Note("'" + line.Switch + "' names no mode (/s, /p ID, /c, /a ID): nothing to do");
    return kExitNormal;
}

int RunTryOut(ModeServices& s, const CommandLine& line) {
    RunContext ctx(s.App, s.Sys);
    ctx.Data.Overrides = line.Overrides;
    InErrorBox(s.Sys, [&] {
        if (!FormCreate(ctx)) return;
        SaverWindowListener listener(ctx, /*mouseMoves=*/false);
        std::unique_ptr<Surface> window = s.Front->OpenTryOutWindow(listener, line.Size);
        if (!window) throw Exception("--window needs a system with ordinary windows");
        RunFullSize(ctx, *s.Front, *window, window->PageSize());
    });
    return ctx.Control.DisplayLost ? 1 : kExitNormal;
}

int RunRoot(ModeServices& s, const CommandLine& line) {
    bool lost = false;
    const int code = OnStderr(s.Sys, [&](System& console) {
        RunContext ctx(s.App, console);
        ctx.Data.Overrides = line.Overrides;
        if (!FormCreate(ctx)) return;
        // XScreenSaver watches the user itself and ends the run with SIGTERM.
        SaverWindowListener listener(ctx, /*mouseMoves=*/false);
        std::unique_ptr<Surface> window = s.Front->OpenHackWindow(listener);
        if (!window) throw Exception("--root needs an X11 display");
        RunFullSize(ctx, *s.Front, *window, window->PageSize());
        lost = ctx.Control.DisplayLost;
    });
    return lost ? 1 : code;
}

int RunWindowId(ModeServices& s, const CommandLine& line) {
    return OnStderr(s.Sys, [&](System& console) {
        RunContext ctx(s.App, console);
        ctx.Data.Overrides = line.Overrides;
        ctx.Control.PreviewMode = true;
        RunPreview(ctx, line.Window, *s.Front);
    });
}

int RunRender(ModeServices& s, const CommandLine& line) {
    return RenderPageMode(s.Sys, line, s.WritePng, line.PixelExact ? OffscreenInkMaker{} : s.Ink);
}

int RunRecord(ModeServices& s, const CommandLine& line) {
    return RecordPageMode(s.Sys, line, s.Ink);
}

int RunIdle(ModeServices& s, const CommandLine& line) {
    if (!s.WatchIdle) {
        ConsoleSystem(s.Sys).ShowMessage("--idle: this system has no idle watch");
        return 1;
    }
    return s.WatchIdle(line);
}

int ShowUsage(ModeServices&, const CommandLine&) {
    std::cout << Usage();
    return kExitNormal;
}

int ShowVersion(ModeServices&, const CommandLine&) {
    std::cout << "veska " << VESKA_VERSION << '\n';
    return kExitNormal;
}

} // namespace veska
