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
    if (ctx.PixelRatio == 1) return logical;
    const double scaled = std::round(logical * ctx.PixelRatio);
    return static_cast<std::int32_t>(std::clamp(scaled, 1.0, 2147483647.0));
}

RandomSource& RunRandom(RunContext& ctx) {
    return ctx.OwnRandom != nullptr ? *ctx.OwnRandom : Rng();
}

void NextPoem(RunContext& ctx) {
    const std::int32_t count = CheckedNarrow(static_cast<std::int64_t>(ctx.PoemList.size()));
    TSaverSettings& s = ctx.Settings;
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
    if (ctx.Sharing == nullptr) {
        next();
    } else if (ctx.Monitor == 0) {
        ctx.Sharing->Show(0, next());
    } else {
        // Random draws get a few tries more than there are poems.
        ctx.Sharing->Choose(static_cast<std::size_t>(ctx.Monitor),
                            s.RandNumber != 0 ? CheckedMul(count, 4) : count, next);
    }
    if (s.PoemNumber < 0 || s.PoemNumber >= count) {
        throw Exception("TList.Get: List index out of bounds (" + std::to_string(s.PoemNumber) +
                        ")");
    }
    ctx.CurrentPoem = &ctx.PoemList[static_cast<std::size_t>(s.PoemNumber)];
}

void PageCycle(RunContext& ctx, std::int32_t width, std::int32_t height, Canvas& canvas,
               PageRenderer& renderer) {
    const TSaverSettings& s = ctx.Settings;
    canvas.FillRect(0, 0, width, height, s.GroundColor);
    canvas.SetPenWidth(DevicePixels(ctx, PoemPenWidth(s.Bold, s.FontSize)));
    // The picture is drawn with the even line; the poem with the chosen pen.
    canvas.SetPenShade(0, 0);
    NextPoem(ctx);
    if (s.DrawGround != 0 && ctx.PictureCount > 0) {
        canvas.SetPenColor(s.PictColor);
        renderer.DrawPicture(CheckedAdd(s.PoemNumber % ctx.PictureCount, 1), width, height);
    }
    if (ctx.StopRequested && ConfirmStop(ctx)) return;
    if (ctx.NewPageSize) return;
    canvas.SetPenColor(s.FontColor);
    if (ctx.Pen == PenKind::Shaded) {
        const ShadedPen pen = PoemShadedPen(s.Bold, s.FontSize);
        canvas.SetPenShade(DevicePixels(ctx, pen.Hair), pen.Full * ctx.PixelRatio);
    }
    renderer.WritePoem(width, height);
    PausePage(ctx);
}

void PausePage(RunContext& ctx) {
    Application& app = ctx.App;
    const std::uint32_t start = app.TickCount();
    for (;;) {
        const std::uint32_t now = app.TickCount();
        const std::int64_t elapsed = std::llabs(std::int64_t{now} - std::int64_t{start});
        const std::int32_t length = CheckedMul(ctx.Settings.Pause, 1000);
        if (elapsed >= length) return;
        app.ProcessPendingEvents();
        if (ctx.StopRequested && ConfirmStop(ctx)) return;
        if (ctx.NewPageSize) return;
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
