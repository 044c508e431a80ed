// Where a page drawn in memory reaches the screen: a window of the display
// server. The page (BackingCanvas) tells it what changed; how the pixels
// travel is the sink's business (one X request, or a buffer the compositor
// shows at its next frame).
#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>

namespace veska {

class PageSink {
public:
    virtual ~PageSink() = default;
    // Whether a frame may go now. While it may not (the compositor has not
    // shown the last one yet, or nobody can see the page), the page keeps
    // what changed and draws nothing for the screen; the sink takes frames
    // again by itself once it can.
    virtual bool Ready() const { return true; }
    // `area` of `page` (pixels 0xFFRRGGBB) changed; the window shows it at
    // the same place. `page` stays valid until the next call, which may name
    // another page (the page was resized), or until the sink is destroyed.
    virtual void Put(const QImage& page, const QRect& area) = 0;
    // `area` of `page` now holds `color` (0x00BBGGRR) alone: a sink may send
    // that as a fill, a few bytes where a picture would be megabytes.
    virtual void Fill(const QImage& page, const QRect& area, std::uint32_t color) = 0;
};

} // namespace veska
