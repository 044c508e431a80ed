#include "host/StopRules.h"

#include <cstdlib>

namespace veska {

namespace {

bool RequestsStop(WindowMessage message) {
    switch (message) {
    case WindowMessage::KeyDown:
    case WindowMessage::KeyUp:
    case WindowMessage::SysKeyDown:
    case WindowMessage::LeftButtonDown:
    case WindowMessage::RightButtonDown:
    case WindowMessage::MiddleButtonDown:
    case WindowMessage::Close:
    case WindowMessage::Destroy:
        return true;
    case WindowMessage::SysKeyUp:
    case WindowMessage::ButtonUp:
    case WindowMessage::Other:
        return false;
    }
    return false;
}

} // namespace

void AppMessage(RunContext& ctx, WindowMessage message) {
    if (!RequestsStop(message)) return;
    ctx.Control.StopRequested = ctx.Control.Input.InputArmed;
    ctx.Control.Input.InputArmed = true;
}

void FormMouseMove(RunContext& ctx, std::int32_t x, std::int32_t y) {
    SaverInputState& in = ctx.Control.Input;
    if (!in.StartPosKnown) {
        in.StartX = x;
        in.StartY = y;
        in.StartPosKnown = true;
    }
    // Widened: positions far apart must not overflow the difference.
    const std::int64_t dx = std::llabs(std::int64_t{x} - in.StartX);
    const std::int64_t dy = std::llabs(std::int64_t{y} - in.StartY);
    if (dx > 2 || dy > 2) ctx.Control.StopRequested = true;
}

bool ConfirmStop(RunContext& ctx) {
    if (ctx.Control.PreviewMode) return ctx.Control.StopRequested;
    if (ctx.Control.Hooks.VerifyScreenSavePwd != nullptr) {
        const std::int32_t answer =
            ctx.Control.Hooks.VerifyScreenSavePwd(WindowPointer(ctx.Control.SaverWindow));
        ctx.Control.StopRequested = (static_cast<std::uint32_t>(answer) & 0xFFu) != 0;
    }
    ctx.Control.Input.StartPosKnown = ctx.Control.StopRequested;
    ctx.Control.Input.InputArmed = ctx.Control.StopRequested;
    return ctx.Control.StopRequested;
}

void PreviewWndProc(RunContext& ctx, WindowMessage message) {
    if (message == WindowMessage::Destroy || message == WindowMessage::Close) {
        ctx.Control.StopRequested = true;
    }
}

} // namespace veska
