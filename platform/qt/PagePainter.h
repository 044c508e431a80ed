// The last step of a frame: the page's pixels reach the screen. The page, its
// ink and the pacing are the same everywhere; only this step differs between
// X11 (straight into the window, through the front end's own connection) and
// Qt's other platforms, Wayland among them (through Qt's backing store).
#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>

namespace veska {

class PagePainter {
public:
    virtual ~PagePainter() = default;
    // Puts `area` of `page` (pixels 0xFFRRGGBB, device pixels) at the same
    // place in the window.
    virtual void Put(const QImage& page, const QRect& area) = 0;
    // Fills `area` of the window (device pixels) with `color` (0x00BBGGRR),
    // as the page holds it.
    virtual void Fill(const QRect& area, std::uint32_t color) = 0;
};

} // namespace veska
