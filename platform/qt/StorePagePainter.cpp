#include "platform/qt/StorePagePainter.h"

#include <QColor>
#include <QPainter>
#include <QRegion>

namespace veska {

StorePagePainter::StorePagePainter(QWindow& window) : window_(window), store_(&window) {}

QRect StorePagePainter::Logical(const QRect& area) const {
    const double ratio = window_.devicePixelRatio();
    const QRectF scaled(area.x() / ratio, area.y() / ratio, area.width() / ratio,
                        area.height() / ratio);
    return scaled.toAlignedRect() & QRect(QPoint(0, 0), window_.size());
}

template <typename Painting> void StorePagePainter::Paint(const QRect& logical, Painting paint) {
    // An unexposed window takes no frames; its exposure repaints the page.
    if (logical.isEmpty() || !window_.isExposed()) return;
    const QRegion region(logical);
    store_.beginPaint(region);
    {
        QPainter painter(store_.paintDevice());
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        paint(painter);
    }
    store_.endPaint();
    store_.flush(region);
}

void StorePagePainter::Put(const QImage& page, const QRect& area) {
    QRect device = area.intersected(page.rect());
    // A store of a new size holds nothing yet: the whole page goes into it.
    if (store_.size() != window_.size()) {
        store_.resize(window_.size());
        device = page.rect();
    }
    const QRect logical = Logical(device);
    const double ratio = window_.devicePixelRatio();
    const QRectF source(logical.x() * ratio, logical.y() * ratio, logical.width() * ratio,
                        logical.height() * ratio);
    // At a whole ratio the store's pixels are the page's, one for one.
    Paint(logical, [&](QPainter& painter) { painter.drawImage(QRectF(logical), page, source); });
}

void StorePagePainter::Fill(const QImage& page, const QRect& area, std::uint32_t color) {
    // A store of a new size holds nothing yet: the whole page goes into it.
    if (store_.size() != window_.size()) {
        Put(page, area);
        return;
    }
    const QColor rgb(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                     static_cast<int>((color >> 16) & 0xFF));
    const QRect logical = Logical(area);
    Paint(logical, [&](QPainter& painter) { painter.fillRect(logical, rgb); });
}

} // namespace veska
