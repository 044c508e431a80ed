// The renderer bound to one page's canvas, reading its inputs from the run.
#pragma once

#include "host/PageCycle.h"
#include "host/RunContext.h"
#include "render/StrokeDrawer.h"

namespace veska {

class BoundRenderer : public PageRenderer {
public:
    // The drawer keeps its pacing between strokes, so one serves the whole
    // run.
    BoundRenderer(RunContext& ctx, Canvas& canvas, Pacer& pacer)
        : ctx_(ctx), drawer_(canvas, pacer) {}
    void DrawPicture(std::int32_t pictureNumber, std::int32_t width, std::int32_t height) override;
    void WritePoem(std::int32_t width, std::int32_t height) override;
    // Tells `watch` (null: nobody) of every stroke drawn.
    void Watch(StrokeWatch* watch) { drawer_.Watch(watch); }

private:
    RunContext& ctx_;
    StrokeDrawer drawer_;
};

} // namespace veska
