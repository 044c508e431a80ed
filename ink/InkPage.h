// A finished offscreen page drawn with a front end's ink: the surface `Ink`
// (constructed from a width and a height, handing its pixels over with
// ToMemoryCanvas) under the shared InkCanvas.
#pragma once

#include "ink/InkCanvas.h"
#include "ink/MemoryCanvas.h"
#include "ink/OffscreenInk.h"

namespace veska {

template <class Ink> class InkPage final : public OffscreenPage {
public:
    explicit InkPage(ScreenSize size)
        : ink_(size.Width, size.Height), canvas_(ink_, size.Width, size.Height) {}
    Canvas& PageCanvas() override { return canvas_; }
    MemoryCanvas Pixels() override {
        canvas_.Commit();
        return ink_.ToMemoryCanvas();
    }

private:
    Ink ink_;
    InkCanvas canvas_;
};

} // namespace veska
