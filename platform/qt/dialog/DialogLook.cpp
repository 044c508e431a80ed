#include "platform/qt/dialog/DialogLook.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace veska {
namespace {

constexpr int kIconSize = 16;

using Painter = void (*)(QPainter&);

void Triangle(QPainter& p, bool right) {
    QPolygonF t;
    if (right)
        t << QPointF(6, 3.5) << QPointF(11.5, 8) << QPointF(6, 12.5);
    else
        t << QPointF(10, 3.5) << QPointF(4.5, 8) << QPointF(10, 12.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x20, 0x20));
    p.drawPolygon(t);
}

void Page(QPainter& p) {
    QPainterPath sheet;
    sheet.moveTo(2.5, 1.5);
    sheet.lineTo(9.5, 1.5);
    sheet.lineTo(12.5, 4.5);
    sheet.lineTo(12.5, 14.5);
    sheet.lineTo(2.5, 14.5);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1));
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    p.drawLine(QPointF(9.5, 1.5), QPointF(9.5, 4.5));
    p.drawLine(QPointF(9.5, 4.5), QPointF(12.5, 4.5));
    p.setPen(QPen(QColor(0x9A, 0xA8, 0xC0), 1));
    for (double y : {7.5, 9.5, 11.5})
        p.drawLine(QPointF(4.5, y), QPointF(10.5, y));
}

void AddBlank(QPainter& p) {
    Page(p);
    p.setPen(QPen(QColor(0x1E, 0x8C, 0x2E), 2.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(12, 8.5), QPointF(12, 15.5));
    p.drawLine(QPointF(8.5, 12), QPointF(15.5, 12));
}

void Delete(QPainter& p) {
    p.setPen(QPen(QColor(0xC8, 0x20, 0x20), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
}

void Install(QPainter& p) {
    p.setPen(QPen(QColor(0x9A, 0x72, 0x10), 1));
    p.setBrush(QColor(0xF2, 0xC8, 0x4B));
    QPainterPath back;
    back.moveTo(1.5, 3.5);
    back.lineTo(6.5, 3.5);
    back.lineTo(8, 5);
    back.lineTo(13.5, 5);
    back.lineTo(13.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(QColor(0xFB, 0xE0, 0x8A));
    QPolygonF front;
    front << QPointF(1.5, 13.5) << QPointF(4, 7.5) << QPointF(15.5, 7.5) << QPointF(13.5, 13.5);
    p.drawPolygon(front);
}

void Save(QPainter& p) {
    p.setPen(QPen(QColor(0x1C, 0x33, 0x70), 1));
    p.setBrush(QColor(0x36, 0x5F, 0xB8));
    QPainterPath disk;
    disk.moveTo(1.5, 1.5);
    disk.lineTo(12.5, 1.5);
    disk.lineTo(14.5, 3.5);
    disk.lineTo(14.5, 14.5);
    disk.lineTo(1.5, 14.5);
    disk.closeSubpath();
    p.drawPath(disk);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(0xD8, 0xDC, 0xE4));
    p.drawRect(QRectF(3.5, 9.5, 9, 5));
}

void Ok(QPainter& p) {
    p.setPen(QPen(QColor(0x1E, 0x8C, 0x2E), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPolygonF tick;
    tick << QPointF(3, 8.5) << QPointF(6.5, 12) << QPointF(13, 4);
    p.drawPolyline(tick);
}

void About(QPainter& p) {
    p.setPen(QPen(QColor(0x1C, 0x3E, 0x8C), 1));
    p.setBrush(QColor(0x3A, 0x6E, 0xD0));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(7, 3.8, 2, 2));
    p.drawRect(QRectF(7, 6.8, 2, 5.6));
}

QIcon Draw(Painter draw) {
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    p.end();
    return QIcon(pixmap);
}

} // namespace

QFont DialogFont(int pixelHeight) {
    // Faces of about Tahoma's width, best first. The dialog's labels have
    // fixed sizes made for Tahoma, so a wider face would be cut off.
    static const char* const kFaces[] = {"Tahoma", "Liberation Sans", "Arial", "Nimbus Sans"};
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    const QStringList installed = QFontDatabase::families();
    for (const char* face : kFaces) {
        if (installed.contains(QString::fromLatin1(face), Qt::CaseInsensitive)) {
            font.setFamily(QString::fromLatin1(face));
            return font;
        }
    }
    // The wide DejaVu Sans fits only in its condensed cut.
    font.setFamily(QStringLiteral("DejaVu Sans"));
    font.setStretch(QFont::Condensed);
    return font;
}

QIcon ButtonIcon(ButtonPicture picture) {
    switch (picture) {
    case ButtonPicture::None:
        return {};
    case ButtonPicture::Previous:
        return Draw([](QPainter& p) { Triangle(p, false); });
    case ButtonPicture::Next:
        return Draw([](QPainter& p) { Triangle(p, true); });
    case ButtonPicture::AddBlank:
        return Draw(AddBlank);
    case ButtonPicture::Delete:
        return Draw(Delete);
    case ButtonPicture::Install:
        return Draw(Install);
    case ButtonPicture::Save:
        return Draw(Save);
    case ButtonPicture::Ok:
        return Draw(Ok);
    case ButtonPicture::About:
        return Draw(About);
    }
    return {};
}

QColor ToQColor(TColor c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

TColor FromQColor(const QColor& c) {
    return static_cast<TColor>(c.red()) | static_cast<TColor>(c.green()) << 8 |
           static_cast<TColor>(c.blue()) << 16;
}

} // namespace veska
