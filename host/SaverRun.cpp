#include "host/SaverRun.h"

#include <exception>
#include <iostream>

#include "base/Errors.h"
#include "host/BoundRenderer.h"
#include "host/FurtherMonitors.h"
#include "host/HostPacer.h"
#include "host/RunData.h"
#include "host/SettingsOverrides.h"
#include "host/StopRules.h"

namespace veska {

bool FormCreate(RunContext& ctx) {
    try {
        LoadSharedData(ctx);
        LoadRunSettings(ctx);
        return true;
    } catch (const std::exception& e) {
        FreeSharedData(ctx);
        ctx.Data.SettingsLoaded = false;
        ctx.Sys.ShowMessage(e.what());
        return false;
    }
}

void FormActivate(RunContext& ctx, FrontEnd& front, ScreenSize page, Canvas& canvas,
                  PageRenderer& renderer) {
    ctx.Data.PageWidth = page.Width;
    ctx.Data.PageHeight = page.Height;
    ctx.Control.Input.InputArmed = true;
    ctx.Control.Input.StartPosKnown = false;
    ctx.Control.StopRequested = false;
    front.SetScreenSaverRunning(true);
    try {
        do {
            if (ctx.Control.NewPageSize) {
                ctx.Data.PageWidth = ctx.Control.NewPageSize->Width;
                ctx.Data.PageHeight = ctx.Control.NewPageSize->Height;
                ctx.Control.NewPageSize.reset();
            }
            PageCycle(ctx, canvas, renderer);
        } while (!ctx.Control.StopRequested);
    } catch (const std::exception&) {
        // A broken font or poem list ends the run the way a stop does.
    }
    SavePoemNumber(ctx);
    FreeSharedData(ctx);
    front.SetScreenSaverRunning(false);
}

void RunFullSize(RunContext& ctx, FrontEnd& front, Surface& window, ScreenSize page) {
    ctx.Control.SaverWindow = window.Handle();
    ctx.Data.PixelRatio = window.PixelRatio();
    window.WatchResize([&ctx, &window](ScreenSize size) {
        ctx.Control.NewPageSize = size;
        // A window that moved to a monitor of another scale.
        ctx.Data.PixelRatio = window.PixelRatio();
    });
    // A display that goes away under the run may take the process with it
    // at once: the poem number is stored first.
    front.WatchDisplayLoss([&ctx](const std::string& server) {
        if (ctx.Control.DisplayLost) return;
        ctx.Control.DisplayLost = true;
        SavePoemNumber(ctx);
        std::cerr << "veska: " << server << " has gone; the run ends, its poem number stored"
                  << std::endl;
    });
    HostPacer pacer(ctx);
    BoundRenderer renderer(ctx, window.PageCanvas(), pacer);
    FormActivate(ctx, front, page, window.PageCanvas(), renderer);
    front.WatchDisplayLoss(nullptr);
    window.WatchResize(nullptr);
}

void RunSaverMode(RunContext& ctx, FrontEnd& front) {
    if (!FormCreate(ctx)) return;
    SaverWindowListener listener(ctx, /*mouseMoves=*/true);
    std::unique_ptr<Surface> window = front.OpenSaverWindow(listener);
    FurtherMonitors pages(ctx, front.OpenFurtherSaverWindows(listener));
    // Monitors that come or go during the run get or lose their page; none
    // is reported once the pages are ending.
    struct Watching {
        FrontEnd& front;
        WindowListener& listener;
        ~Watching() { front.WatchFurtherSaverWindows(listener, nullptr); }
    } watching{front, listener};
    front.WatchFurtherSaverWindows(listener, &pages);
    // The page covers the window, which may be a monitor the primary lies
    // within.
    RunFullSize(ctx, front, *window, window->PageSize());
}

} // namespace veska
