#include "host/OnePage.h"

#include <exception>
#include <iostream>

#include "host/BoundRenderer.h"
#include "host/ConsoleSystem.h"
#include "host/PageCycle.h"
#include "host/RunContext.h"
#include "host/SaverRun.h"
#include "host/SharedData.h"
#include "platform/memory/OffscreenApplication.h"
#include "platform/memory/RecordingPacer.h"

namespace veska {

std::optional<MemoryCanvas> DrawOnePage(System& system, ScreenSize page,
                                        const SettingsOverrides& overrides) {
    OffscreenApplication app(page);
    RunContext ctx(app, system);
    ctx.Overrides = overrides;
    if (!FormCreate(ctx)) return std::nullopt;
    // The finished page, without the wait that would follow it.
    ctx.Settings.Pause = 0;
    MemoryCanvas canvas(page.Width, page.Height, 0);
    NullPacer pacer;
    BoundRenderer renderer(ctx, canvas, pacer);
    ctx.PageWidth = page.Width;
    ctx.PageHeight = page.Height;
    PageCycle(ctx, page.Width, page.Height, canvas, renderer);
    FreeSharedData(ctx);
    return canvas;
}

int RenderPageMode(System& system, const ExtraMode& mode, const PageFileWriter& write) {
    ConsoleSystem console(system);
    try {
        const std::optional<MemoryCanvas> canvas =
            DrawOnePage(console, mode.Size.value_or(kDefaultRenderPage), mode.Overrides);
        if (!canvas) return 1;
        write(*canvas, mode.File);
    } catch (const std::exception& e) {
        console.ShowMessage(e.what());
        return 1;
    }
    std::cout << "veska: page written to " << mode.File << std::endl;
    return 0;
}

} // namespace veska
