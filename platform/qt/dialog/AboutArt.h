// The About box's artwork on Linux: the portable pen path drawn once, with
// antialiasing, into a transparent image the widget shows.
#pragma once

#include <QImage>
#include <QWidget>

#include <filesystem>

namespace veska {

class AboutArt : public QWidget {
public:
    AboutArt(QWidget* parent, QSize size, const std::filesystem::path& fontFile);
    // True when the picture came from the font.
    bool FromFont() const { return fromFont_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
    bool fromFont_ = false;
};

} // namespace veska
