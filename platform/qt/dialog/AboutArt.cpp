#include "platform/qt/dialog/AboutArt.h"

#include "host/about/AboutArt.h"
#include "platform/qt/dialog/DialogLook.h"
#include "ports/Canvas.h"

#include <QPainter>

namespace veska {
namespace {

// The Canvas on a QPainter, with round caps and joins for smooth ink.
class PainterCanvas : public Canvas {
public:
    explicit PainterCanvas(QPainter& painter) : p_(painter) {
        pen_.setCapStyle(Qt::RoundCap);
        pen_.setJoinStyle(Qt::RoundJoin);
    }
    void FillRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                  TColor color) override {
        p_.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), ToQColor(color));
    }
    void SetPenColor(TColor color) override { pen_.setColor(ToQColor(color)); }
    void SetPenWidth(std::int32_t width) override { pen_.setWidth(width); }
    void MoveTo(std::int32_t x, std::int32_t y) override { at_ = QPoint(x, y); }
    void LineTo(std::int32_t x, std::int32_t y) override {
        p_.setPen(pen_);
        p_.drawLine(at_, QPoint(x, y));
        at_ = QPoint(x, y);
    }

private:
    QPainter& p_;
    QPen pen_;
    QPoint at_;
};

} // namespace

AboutArt::AboutArt(QWidget* parent, QSize size, const std::filesystem::path& fontFile)
    : QWidget(parent), image_(size, QImage::Format_ARGB32_Premultiplied) {
    resize(size);
    image_.fill(Qt::transparent);
    TPline path(3);
    fromFont_ = BuildAboutArtPath(fontFile, size.width(), size.height(), path);
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing);
    PainterCanvas canvas(p);
    DrawAboutArt(canvas, path);
}

void AboutArt::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, image_);
}

} // namespace veska
