#include "platform/qt/dialog/AboutArt.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace veska {

void AboutArt::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();

    // A sheet of paper, slightly turned, with its shadow.
    p.save();
    p.translate(area.center());
    p.rotate(-6);
    const QRectF sheet(-area.width() * 0.36, -area.height() * 0.40, area.width() * 0.72,
                       area.height() * 0.80);
    p.fillRect(sheet.translated(4, 4), QColor(0, 0, 0, 60));
    p.fillRect(sheet, QColor(0xFB, 0xF6, 0xE6));
    p.setPen(QPen(QColor(0x9A, 0x8C, 0x6A), 1));
    p.drawRect(sheet);

    // Lines of handwriting: small loops running along each line.
    p.setPen(QPen(QColor(0x1B, 0x2A, 0x6B), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const double left = sheet.left() + 10;
    for (int line = 0; line < 7; ++line) {
        const double y = sheet.top() + 22 + line * 17;
        const double length = sheet.width() - 20 - (line % 3) * 14 - (line == 6 ? 40 : 0);
        QPainterPath writing;
        writing.moveTo(left, y);
        for (double x = 0; x <= length; x += 1.0) {
            const double t = x / 4.2 + line;
            writing.lineTo(left + x + 2.2 * std::sin(t), y - 3.6 * std::fabs(std::sin(t * 0.5)));
        }
        p.drawPath(writing);
    }
    p.restore();

    // The quill, lying across the lower right corner.
    p.save();
    p.translate(area.width() * 0.70, area.height() * 0.64);
    p.rotate(-50);
    QPainterPath feather;
    feather.moveTo(0, 0);
    feather.cubicTo(10, -18, 22, -60, 8, -96);
    feather.cubicTo(-6, -70, -10, -30, 0, 0);
    p.setPen(QPen(QColor(0x6B, 0x5A, 0x3A), 1));
    p.setBrush(QColor(0xF3, 0xEE, 0xE2));
    p.drawPath(feather);
    p.setPen(QPen(QColor(0xB8, 0xA8, 0x86), 0.8));
    for (int i = 1; i < 9; ++i) {
        const double y = -i * 10.0;
        p.drawLine(QPointF(1.5, y), QPointF(8 - std::fabs(i - 5.0), y - 8));
        p.drawLine(QPointF(1.5, y), QPointF(-6 + std::fabs(i - 5.0) * 0.6, y - 7));
    }
    p.setPen(QPen(QColor(0x3A, 0x30, 0x20), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, 14), QPointF(2, -80));
    p.restore();
}

} // namespace veska
