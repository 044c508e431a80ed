// The About box's artwork: a page of handwriting with a quill.
#pragma once

#include <QWidget>

namespace veska {

class AboutArt : public QWidget {
public:
    explicit AboutArt(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace veska
