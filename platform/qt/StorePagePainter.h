// Puts a page into a window through Qt's own backing store, on the platforms
// where the front end has no X11 connection of its own (Qt's Wayland plugin on
// a compositor without layer shell): the changed rectangle is copied into the
// store and only that rectangle is flushed to the window.
#pragma once

#include <QBackingStore>
#include <QWindow>

#include "platform/qt/PageSink.h"

namespace veska {

class StorePagePainter : public PageSink {
public:
    explicit StorePagePainter(QWindow& window);

    void Put(const QImage& page, const QRect& area) override;
    void Fill(const QImage& page, const QRect& area, std::uint32_t color) override;

private:
    // The window's logical rectangle that covers `area` of device pixels.
    QRect Logical(const QRect& area) const;
    // Paints within `logical` with `paint(painter)`, then shows it.
    template <typename Painting> void Paint(const QRect& logical, Painting paint);

    QWindow& window_;
    QBackingStore store_;
};

} // namespace veska
