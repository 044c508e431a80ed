// How the user ends a run. The input handlers only set flags; the page cycle
// and the stroke drawer act on them at fixed points through ConfirmStop,
// which in the full-screen run may ask the password check.
#pragma once

#include <cstdint>

#include "host/RunContext.h"
#include "ports/Windows.h"

namespace veska {

// The full-screen window's message rule: a key press or release, a system key
// press, a left, middle or right button press, a close or destroy message
// requests the stop if input is armed, and arms it in any case. Everything
// else (system key releases, button releases) is ignored.
void AppMessage(RunContext& ctx, WindowMessage message);

// The full-screen window's pointer rule: the first move after the start (or
// after a refused password) records the reference position; a position more
// than 2 pixels away from it in either direction requests the stop.
void FormMouseMove(RunContext& ctx, std::int32_t x, std::int32_t y);

// Called only while a stop is requested; true ends the run now. The preview
// answers the request unchanged; the full-screen run asks the password check
// when one was loaded, and a refusal disarms the input and forgets the
// reference position.
bool ConfirmStop(RunContext& ctx);

// The preview window's rule: being closed or destroyed requests the stop.
void PreviewWndProc(RunContext& ctx, WindowMessage message);

// Routes a full-size window's input to the rules above. `mouseMoves` is false
// for a window the user works beside (--window), where only keys, buttons and
// closing end the run.
class SaverWindowListener : public WindowListener {
public:
    SaverWindowListener(RunContext& ctx, bool mouseMoves) : ctx_(ctx), mouseMoves_(mouseMoves) {}
    void OnMessage(WindowMessage message) override { AppMessage(ctx_, message); }
    void OnMouseMove(std::int32_t x, std::int32_t y) override {
        if (mouseMoves_) FormMouseMove(ctx_, x, y);
    }

private:
    RunContext& ctx_;
    bool mouseMoves_;
};

class PreviewWindowListener : public WindowListener {
public:
    explicit PreviewWindowListener(RunContext& ctx) : ctx_(ctx) {}
    void OnMessage(WindowMessage message) override { PreviewWndProc(ctx_, message); }
    void OnMouseMove(std::int32_t, std::int32_t) override {}

private:
    RunContext& ctx_;
};

} // namespace veska
