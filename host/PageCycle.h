// One turn of the saver: a fresh page, the next poem, optionally a picture,
// the poem written by hand over it, and the pause before the next page.
#pragma once

#include <cstdint>

#include "host/RunContext.h"
#include "ports/Canvas.h"

namespace veska {

// The renderer as the page cycle uses it, bound to the page's canvas. Both
// draw with the pen the cycle has set, let events run while they draw, and
// return early when a stop is confirmed.
class PageRenderer {
public:
    virtual ~PageRenderer() = default;
    // Picture numbers count from 1.
    virtual void DrawPicture(std::int32_t pictureNumber, std::int32_t width,
                             std::int32_t height) = 0;
    // Writes CurrentPoem.
    virtual void WritePoem(std::int32_t width, std::int32_t height) = 0;
};

// A length the settings give in logical pixels (font size, pen width, the
// pen's speed), in the page's device pixels: unchanged at ratio 1, never
// below 1.
std::int32_t DevicePixels(const RunContext& ctx, std::int32_t logical);

// The run's random stream: its own, or the process-wide one.
RandomSource& RunRandom(RunContext& ctx);

// Advances PoemNumber, at random (uniformly over every poem of the list) or
// to the next poem in order, and sets CurrentPoem. With several monitors the
// primary notes its poem; another monitor moves on (in order or at random)
// past the poems the others show, while there are others to take.
void NextPoem(RunContext& ctx);

// One turn on `canvas`, `width` x `height` pixels. Returns after the pause,
// as soon as a stop is confirmed, or soon after the window changed size; the
// caller tests StopRequested and NewPageSize.
void PageCycle(RunContext& ctx, std::int32_t width, std::int32_t height, Canvas& canvas,
               PageRenderer& renderer);

// The wait after a finished page: Pause seconds by the tick counter, waiting
// for events in between, and ended early by a confirmed stop. A tick counter
// that wraps during the wait ends it.
void PausePage(RunContext& ctx);

// Dispatches every pending event (the preview's loop runs it after each
// turn).
void DrainMessageQueue(RunContext& ctx);

} // namespace veska
