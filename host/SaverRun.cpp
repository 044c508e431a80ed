#include "host/SaverRun.h"

#include <exception>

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
        ctx.SettingsLoaded = false;
        ctx.Sys.ShowMessage(e.what());
        return false;
    }
}

void FormActivate(RunContext& ctx, FrontEnd& front, ScreenSize page, Canvas& canvas,
                  PageRenderer& renderer) {
    ctx.PageWidth = page.Width;
    ctx.PageHeight = page.Height;
    ctx.Input.InputArmed = true;
    ctx.Input.StartPosKnown = false;
    ctx.StopRequested = false;
    front.SetScreenSaverRunning(true);
    try {
        do {
            if (ctx.NewPageSize) {
                ctx.PageWidth = ctx.NewPageSize->Width;
                ctx.PageHeight = ctx.NewPageSize->Height;
                ctx.NewPageSize.reset();
            }
            PageCycle(ctx, ctx.PageWidth, ctx.PageHeight, canvas, renderer);
        } while (!ctx.StopRequested);
    } catch (const std::exception&) {
        // A broken font or poem list ends the run the way a stop does.
    }
    SavePoemNumber(ctx);
    FreeSharedData(ctx);
    front.SetScreenSaverRunning(false);
}

void RunFullSize(RunContext& ctx, FrontEnd& front, Surface& window, ScreenSize page) {
    ctx.SaverWindow = window.Handle();
    ctx.PixelRatio = window.PixelRatio();
    window.WatchResize([&ctx, &window](ScreenSize size) {
        ctx.NewPageSize = size;
        // A window that moved to a monitor of another scale.
        ctx.PixelRatio = window.PixelRatio();
    });
    HostPacer pacer(ctx);
    BoundRenderer renderer(ctx, window.PageCanvas(), pacer);
    FormActivate(ctx, front, page, window.PageCanvas(), renderer);
    window.WatchResize(nullptr);
}

void RunSaverMode(RunContext& ctx, FrontEnd& front) {
    if (!FormCreate(ctx)) return;
    SaverWindowListener listener(ctx, /*mouseMoves=*/true);
    std::unique_ptr<Surface> window = front.OpenSaverWindow(listener);
    ExtraPages pages(ctx, front.OpenExtraSaverWindows(listener));
    // Monitors that come or go during the run get or lose their page; none
    // is reported once the pages are ending.
    struct Watching {
        FrontEnd& front;
        WindowListener& listener;
        ~Watching() { front.WatchExtraSaverWindows(listener, nullptr); }
    } watching{front, listener};
    front.WatchExtraSaverWindows(listener, &pages);
    // The page covers the window, which may be a monitor the primary lies
    // within.
    RunFullSize(ctx, front, *window, window->PageSize());
}

} // namespace veska
