// A push button that shows a solid bar in its colour, the way the dialog
// keeps each chosen colour on its button.
#pragma once

#include "ports/Canvas.h"

#include <QPushButton>

namespace veska {

class ColorButton : public QPushButton {
public:
    explicit ColorButton(QWidget* parent);
    void SetColor(TColor color);
    TColor Color() const { return color_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TColor color_ = 0;
};

} // namespace veska
