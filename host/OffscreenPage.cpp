#include "host/OffscreenPage.h"

#include "host/BoundRenderer.h"
#include "host/OffscreenApplication.h"
#include "host/PageCycle.h"
#include "host/RunContext.h"
#include "host/RunData.h"
#include "host/SaverRun.h"
#include "render/Pacer.h"

namespace veska {

std::optional<MemoryCanvas> DrawOnePage(System& system, ScreenSize page,
                                        const SettingsOverrides& overrides,
                                        const OffscreenPageMaker& ink) {
    OffscreenApplication app(page);
    RunContext ctx(app, system);
    ctx.Overrides = overrides;
    if (!FormCreate(ctx)) return std::nullopt;
    // The finished page, without the wait that would follow it.
    ctx.Settings.Pause = 0;
    // The old line rules draw the page the first version drew, pixel for
    // pixel: its hand too.
    if (!ink) ctx.Hand = HandKind::Classic;
    std::optional<MemoryCanvas> exact;
    std::unique_ptr<OffscreenPage> smooth;
    if (ink) {
        smooth = ink(page);
    } else {
        exact.emplace(page.Width, page.Height, 0);
    }
    Canvas& canvas = smooth ? smooth->PageCanvas() : *exact;
    NullPacer pacer;
    BoundRenderer renderer(ctx, canvas, pacer);
    ctx.PageWidth = page.Width;
    ctx.PageHeight = page.Height;
    PageCycle(ctx, page.Width, page.Height, canvas, renderer);
    FreeSharedData(ctx);
    if (smooth) return smooth->Pixels();
    return exact;
}

} // namespace veska
