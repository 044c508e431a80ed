#include "platform/qt/dialog/AboutArt.h"

#include "platform/Platform.h"
#include "platform/qt/dialog/DialogLook.h"
#include "pline/Plines.h"
#include "render/Font.h"
#include "render/PictureDrawer.h"
#include "render/StrokeDrawer.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <exception>

namespace veska {
namespace {

// Draws onto a QPainter; the picture is drawn at once, so nothing waits.
class PainterCanvas : public Canvas, public Pacer {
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
    void Pause(std::int64_t) override {}
    bool StopRequested() const override { return false; }
    bool ConfirmStop() override { return false; }

private:
    QPainter& p_;
    QPen pen_;
    QPoint at_;
};

bool DrawFontPicture(QImage& image, const std::filesystem::path& fontFile) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fontFile, ec)) return false;
    try {
        TPline font(2);
        font.LoadFromFile(fontFile.string());
        const std::int32_t pictures = CountPictures(font);
        if (pictures == 0) return false;
        const std::int32_t picture = pictures >= kAboutPicture ? kAboutPicture : 1;
        TPline path(3);
        BuildPicturePath(&font, picture, image.width(), image.height(), path);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        PainterCanvas canvas(p);
        canvas.SetPenColor(0x6B2A1B); // ink blue, as 0x00BBGGRR
        canvas.SetPenWidth(2);
        StrokeDrawer(canvas, canvas).DrawPenPath(path, 80);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// A written page with a quill lying across it.
void DrawPlainArt(QImage& image) {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = image.rect();

    p.save();
    p.translate(area.center());
    p.rotate(-6);
    const QRectF sheet(-area.width() * 0.36, -area.height() * 0.40, area.width() * 0.72,
                       area.height() * 0.80);
    p.fillRect(sheet.translated(4, 4), QColor(0, 0, 0, 60));
    p.fillRect(sheet, QColor(0xFB, 0xF6, 0xE6));
    p.setPen(QPen(QColor(0x9A, 0x8C, 0x6A), 1));
    p.drawRect(sheet);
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

    p.translate(area.width() * 0.70, area.height() * 0.64);
    p.rotate(-50);
    QPainterPath feather;
    feather.moveTo(0, 0);
    feather.cubicTo(10, -18, 22, -60, 8, -96);
    feather.cubicTo(-6, -70, -10, -30, 0, 0);
    p.setPen(QPen(QColor(0x6B, 0x5A, 0x3A), 1));
    p.setBrush(QColor(0xF3, 0xEE, 0xE2));
    p.drawPath(feather);
    p.setPen(QPen(QColor(0x3A, 0x30, 0x20), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, 14), QPointF(2, -80));
}

} // namespace

AboutArt::AboutArt(QWidget* parent, QSize size, const std::filesystem::path& fontFile)
    : QWidget(parent), image_(size, QImage::Format_ARGB32_Premultiplied) {
    resize(size);
    image_.fill(Qt::transparent);
    fromFont_ = DrawFontPicture(image_, fontFile);
    if (!fromFont_) DrawPlainArt(image_);
}

void AboutArt::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, image_);
}

} // namespace veska
