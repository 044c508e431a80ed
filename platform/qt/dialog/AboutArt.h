// The About box's artwork: the quill among the font's line pictures, drawn
// by the renderer with the saver's own pen; a plain drawing of a written page
// and a quill where no font lies beside the program.
#pragma once

#include <QImage>
#include <QWidget>

#include <filesystem>

namespace veska {

// The font's picture that shows a quill.
inline constexpr int kAboutPicture = 3;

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
