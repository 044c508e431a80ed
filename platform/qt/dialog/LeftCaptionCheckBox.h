// A check box whose caption starts at its left edge and whose box sits at
// its right edge, so that it lines up with the labels above and below it.
#pragma once

#include <QCheckBox>

namespace veska {

class LeftCaptionCheckBox : public QCheckBox {
public:
    explicit LeftCaptionCheckBox(QWidget* parent) : QCheckBox(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

} // namespace veska
