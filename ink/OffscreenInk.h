// A page drawn offscreen with a front end's own ink, which hands its pixels
// over as a memory canvas when it is done.
#pragma once

#include <functional>
#include <memory>

#include "ink/MemoryCanvas.h"
#include "ports/Canvas.h"
#include "ports/Screen.h"

namespace veska {

class OffscreenPage {
public:
    virtual ~OffscreenPage() = default;
    virtual Canvas& PageCanvas() = 0;
    virtual MemoryCanvas Pixels() = 0;
};

// Makes the offscreen page of a size.
using OffscreenPageMaker = std::function<std::unique_ptr<OffscreenPage>(ScreenSize)>;

} // namespace veska
