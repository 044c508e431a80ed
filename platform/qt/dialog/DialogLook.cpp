#include "platform/qt/dialog/DialogLook.h"

#include "settings/dialog/ButtonIcons.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPixmap>

namespace veska {
namespace {

QPolygonF ToPolygon(const std::vector<IconPoint>& points) {
    QPolygonF polygon;
    for (const IconPoint& p : points)
        polygon << QPointF(p.X, p.Y);
    return polygon;
}

void PaintShape(QPainter& p, const IconShape& shape) {
    if (shape.Line)
        p.setPen(QPen(ToQColor(*shape.Line), shape.LineWidth, Qt::SolidLine,
                      shape.RoundEnds ? Qt::RoundCap : Qt::FlatCap,
                      shape.RoundEnds ? Qt::RoundJoin : Qt::MiterJoin));
    else
        p.setPen(Qt::NoPen);
    p.setBrush(shape.Fill ? QBrush(ToQColor(*shape.Fill)) : QBrush(Qt::NoBrush));
    switch (shape.Kind) {
    case IconShapeKind::Polygon:
        p.drawPolygon(ToPolygon(shape.Points));
        break;
    case IconShapeKind::Polyline:
        p.drawPolyline(ToPolygon(shape.Points));
        break;
    case IconShapeKind::Ellipse:
        p.drawEllipse(QRectF(QPointF(shape.Points[0].X, shape.Points[0].Y),
                             QPointF(shape.Points[1].X, shape.Points[1].Y)));
        break;
    }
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
    const std::vector<IconShape> shapes = ButtonIconShapes(picture);
    if (shapes.empty()) return {};
    QPixmap pixmap(kButtonIconGrid, kButtonIconGrid);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    for (const IconShape& shape : shapes)
        PaintShape(p, shape);
    p.end();
    return QIcon(pixmap);
}

QColor ToQColor(TColor c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

TColor FromQColor(const QColor& c) {
    return static_cast<TColor>(c.red()) | static_cast<TColor>(c.green()) << 8 |
           static_cast<TColor>(c.blue()) << 16;
}

} // namespace veska
