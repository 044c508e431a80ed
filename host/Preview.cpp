#include "host/Preview.h"

#include <exception>

#include "base/Errors.h"
#include "base/Rounding.h"
#include "host/BoundRenderer.h"
#include "host/HostPacer.h"
#include "host/RunData.h"
#include "host/SettingsOverrides.h"
#include "host/StopRules.h"

namespace veska {

std::int32_t PreviewFontSize(std::int32_t pageHeight, std::int32_t screenHeight,
                             std::int32_t fontSize) {
    if (fontSize == 0) throw Exception("Floating point division by zero");
    const double perUnit = static_cast<double>(screenHeight) / fontSize;
    if (perUnit == 0) throw Exception("Floating point division by zero");
    const std::int32_t size = RoundToInt32(pageHeight / perUnit);
    return size < 1 ? 1 : size;
}

void PreviewPages(RunContext& ctx, Canvas& canvas, PageRenderer& renderer) {
    try {
        ctx.Settings.FontSize = PreviewFontSize(ctx.PageHeight, ctx.App.PrimaryScreenSize().Height,
                                                ctx.Settings.FontSize);
        ctx.Settings.Pause = 1;
        do {
            PageCycle(ctx, ctx.PageWidth, ctx.PageHeight, canvas, renderer);
            DrainMessageQueue(ctx);
        } while (!ctx.StopRequested);
    } catch (const std::exception&) {
        // The preview ends quietly; the display settings show nothing else.
    }
}

void RunPreview(RunContext& ctx, NativeHandle parent, FrontEnd& front) {
    ctx.StopRequested = false;
    PreviewWindowListener listener(ctx);
    std::unique_ptr<Surface> window = front.OpenPreviewWindow(parent, listener);
    if (!window) return;
    const ScreenSize size = window->PageSize();
    ctx.PageWidth = size.Width;
    ctx.PageHeight = size.Height;
    LoadSharedData(ctx);
    LoadRunSettings(ctx);
    HostPacer pacer(ctx);
    BoundRenderer renderer(ctx, window->PageCanvas(), pacer);
    PreviewPages(ctx, window->PageCanvas(), renderer);
    SavePoemNumber(ctx);
    FreeSharedData(ctx);
}

} // namespace veska
