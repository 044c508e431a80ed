#include "platform/qt/dialog/ColorButton.h"

#include "platform/qt/dialog/DialogLook.h"
#include "settings/dialog/ParsControls.h"

#include <QPainter>

namespace veska {

ColorButton::ColorButton(QWidget* parent) : QPushButton(parent) {}

void ColorButton::SetColor(TColor color) {
    color_ = color;
    update();
}

void ColorButton::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    QPainter p(this);
    const int inset = 5;
    const int top = (height() - kColorBarHeight) / 2 + (isDown() ? 1 : 0);
    const int left = inset + (isDown() ? 1 : 0);
    p.fillRect(QRect(left, top, width() - 2 * inset, kColorBarHeight), ToQColor(color_));
}

} // namespace veska
