#include "host/OffscreenPage.h"

#include "host/BoundRenderer.h"
#include "host/OffscreenApplication.h"
#include "host/PageCycle.h"
#include "host/RunContext.h"
#include "host/RunData.h"
#include "host/SaverRun.h"
#include "render/Pacer.h"

namespace veska {

std::optional<MemoryCanvas> DrawOffscreenPage(System& system, ScreenSize page,
                                              const SettingsOverrides& overrides,
                                              const OffscreenInkMaker& ink,
                                              PageRecorder* recorder) {
    OffscreenApplication app(page);
    RunContext ctx(app, system);
    ctx.Data.Overrides = overrides;
    if (!FormCreate(ctx)) return std::nullopt;
    // The finished page, without the wait that would follow it.
    ctx.Data.Settings.Pause = 0;
    // The old line rules draw the page the first version drew, pixel for
    // pixel: its hand and its pace too.
    if (!ink) ctx.Data.Hand = HandKind::Classic;
    std::optional<MemoryCanvas> exact;
    std::unique_ptr<OffscreenInk> smooth;
    if (ink) {
        smooth = ink(page);
    } else {
        exact.emplace(page.Width, page.Height, 0);
    }
    Canvas& pageCanvas = smooth ? smooth->PageCanvas() : *exact;
    if (recorder != nullptr) recorder->DrawOn(&pageCanvas);
    Canvas& canvas = recorder != nullptr ? static_cast<Canvas&>(*recorder) : pageCanvas;
    NullPacer pacer;
    BoundRenderer renderer(ctx, canvas, pacer);
    renderer.Watch(recorder);
    ctx.Data.PageWidth = page.Width;
    ctx.Data.PageHeight = page.Height;
    PageCycle(ctx, canvas, renderer);
    FreeSharedData(ctx);
    if (recorder != nullptr) recorder->DrawOn(nullptr);
    if (smooth) return smooth->Pixels();
    return exact;
}

} // namespace veska
