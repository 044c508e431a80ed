#include "host/PageCycle.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/Checked.h"
#include "base/Random.h"
#include "host/FurtherMonitors.h"
#include "host/StopRules.h"
#include "settings/PenWidth.h"

namespace veska {

std::int32_t DevicePixels(const RunContext& ctx, std::int32_t logical) {
    if (ctx.Data.PixelRatio == 1) return logical;
    const double scaled = std::round(logical * ctx.Data.PixelRatio);
    return static_cast<std::int32_t>(std::clamp(scaled, 1.0, 2147483647.0));
}

RandomSource& RunRandom(RunContext& ctx) {
    return ctx.Control.OwnRandom != nullptr ? *ctx.Control.OwnRandom : Rng();
}

void NextPoem(RunContext& ctx) {
    const std::int32_t count = CheckedNarrow(static_cast<std::int64_t>(ctx.Data.PoemList.size()));
    TSaverSettings& s = ctx.Data.Settings;
    if (count == 0) throw Exception("TList.Get: List index out of bounds (0)");
    const auto next = [&] {
        if (s.RandNumber != 0) {
            // Every poem can come up, the last one included.
            s.PoemNumber = RunRandom(ctx).Random(count);
        } else {
            s.PoemNumber = CheckedAdd(s.PoemNumber, 1) % count;
        }
        return s.PoemNumber;
    };
    if (ctx.Control.Sharing == nullptr) {
        next();
    } else if (ctx.Control.Monitor == 0) {
        ctx.Control.Sharing->Show(0, next());
    } else {
        // Random draws get a few tries more than there are poems.
        ctx.Control.Sharing->Choose(static_cast<std::size_t>(ctx.Control.Monitor),
                                    s.RandNumber != 0 ? CheckedMul(count, 4) : count, next);
    }
    if (s.PoemNumber < 0 || s.PoemNumber >= count) {
        throw Exception("TList.Get: List index out of bounds (" + std::to_string(s.PoemNumber) +
                        ")");
    }
    ctx.Data.CurrentPoem = &ctx.Data.PoemList[static_cast<std::size_t>(s.PoemNumber)];
}

void PageCycle(RunContext& ctx, Canvas& canvas, PageRenderer& renderer) {
    const TSaverSettings& s = ctx.Data.Settings;
    const std::int32_t width = ctx.Data.PageWidth, height = ctx.Data.PageHeight;
    const PagePens pens = PagePensFor(ctx.Data.Pen, s.Bold, s.FontSize);
    canvas.FillRect(0, 0, width, height, s.GroundColor);
    canvas.SetPenWidth(DevicePixels(ctx, pens.Width));
    // The picture is drawn with the even line; the poem with the chosen pen.
    canvas.SetPenShade(0, 0);
    NextPoem(ctx);
    if (s.DrawGround != 0 && ctx.Data.PictureCount > 0) {
        canvas.SetPenColor(s.PictColor);
        renderer.DrawPicture(CheckedAdd(s.PoemNumber % ctx.Data.PictureCount, 1), width, height);
    }
    if (ctx.Control.StopRequested && ConfirmStop(ctx)) return;
    if (ctx.Control.NewPageSize) return;
    canvas.SetPenColor(s.FontColor);
    if (pens.Full > 0)
        canvas.SetPenShade(DevicePixels(ctx, pens.Hair), pens.Full * ctx.Data.PixelRatio);
    renderer.WritePoem(width, height);
    PausePage(ctx);
}

namespace {

constexpr std::int64_t kLongestPauseSeconds = 86400;

} // namespace

void PausePage(RunContext& ctx) {
    Application& app = ctx.App;
    const std::uint32_t start = app.TickCount();
    for (;;) {
        const std::uint32_t now = app.TickCount();
        const std::int64_t elapsed = std::llabs(std::int64_t{now} - std::int64_t{start});
        // A stored pause waits as long as it says up to a day; below zero,
        // not at all. Neither ends the run.
        const std::int64_t length =
            std::clamp<std::int64_t>(ctx.Data.Settings.Pause, 0, kLongestPauseSeconds) * 1000;
        if (elapsed >= length) return;
        app.ProcessPendingEvents();
        if (ctx.Control.StopRequested && ConfirmStop(ctx)) return;
        if (ctx.Control.NewPageSize) return;
        // Asleep until an event, the end of the pause, or the moment the
        // counter wraps, which ends the pause as the check above would.
        const std::int64_t untilWrap = (std::int64_t{1} << 32) - now;
        const std::int64_t sleep = std::min<std::int64_t>(length - elapsed, untilWrap);
        app.WaitForEvents(app.NowMicroseconds() + sleep * 1000);
    }
}

void DrainMessageQueue(RunContext& ctx) {
    ctx.App.ProcessPendingEvents();
}

} // namespace veska
