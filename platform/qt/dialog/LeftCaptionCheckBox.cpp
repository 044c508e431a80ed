#include "platform/qt/dialog/LeftCaptionCheckBox.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace veska {

void LeftCaptionCheckBox::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);

    const int boxWidth = style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this);
    const int boxHeight = style()->pixelMetric(QStyle::PM_IndicatorHeight, &option, this);
    QStyleOptionButton box = option;
    box.rect = QRect(width() - boxWidth, (height() - boxHeight) / 2, boxWidth, boxHeight);
    p.drawPrimitive(QStyle::PE_IndicatorCheckBox, box);

    const QRect textRect(0, 0, width() - boxWidth - 4, height());
    p.drawItemText(textRect, Qt::AlignLeft | Qt::AlignVCenter, option.palette, isEnabled(),
                   option.text, QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = p.fontMetrics()
                         .boundingRect(textRect, Qt::AlignLeft | Qt::AlignVCenter, option.text)
                         .adjusted(-1, 0, 1, 0);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace veska
