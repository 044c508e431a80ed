// veska-icon: writes Veska's icon (tools/icon/IconInk.h) as the build needs
// it: the SVG, PNGs of the hicolor theme's sizes painted with Qt's
// antialiased painter, the Windows icon file, and the installer's side
// picture (the icon's letter on its page, as the installer's first and last
// pages show it).
//   veska-icon FONT.fon NAME OUTDIR
// gives OUTDIR/NAME.svg, OUTDIR/hicolor/SxS/apps/NAME.png, OUTDIR/NAME.ico
// and OUTDIR/NAME-sidebar.bmp.
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tools/icon/IconInk.h"

namespace {

using namespace veska;

void PaintInk(QPainter& painter, const IconShape& shape) {
    QPainterPath ink;
    ink.setFillRule(Qt::WindingFill);
    std::size_t at = 0;
    for (std::size_t run : shape.Runs) {
        QPolygonF piece;
        for (std::size_t i = 0; i < run; ++i)
            piece << QPointF(shape.Points[at + i].X, shape.Points[at + i].Y);
        ink.addPolygon(piece);
        ink.closeSubpath();
        at += run;
    }
    painter.setBrush(QColor::fromRgb(kIconInk));
    painter.drawPath(ink);
}

QImage Paint(const TPline& font, int size) {
    const IconShape shape = BuildIconShape(font, size);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(kIconPage));
    painter.drawRoundedRect(QRectF(0, 0, size, size), shape.CornerRadius, shape.CornerRadius);
    PaintInk(painter, shape);
    painter.end();
    return image;
}

// NSIS's side picture, 164 x 314: the page, and the letter in its upper part.
QImage Sidebar(const TPline& font) {
    QImage image(164, 314, QImage::Format_RGB888);
    image.fill(QColor::fromRgb(kIconPage));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.translate(12, 40);
    PaintInk(painter, BuildIconShape(font, 140));
    painter.end();
    return image;
}

bool Write(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    out.close();
    if (!out) std::cerr << "veska-icon: cannot write " << path.string() << '\n';
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: veska-icon FONT.fon NAME OUTDIR\n";
        return 2;
    }
    // Paths painted into images need no application object and no display.
    const std::string name = argv[2];
    const std::filesystem::path out = argv[3];
    try {
        TPline font(2);
        font.LoadFromFile(argv[1]);
        bool ok = Write(out / (name + ".svg"), IconSvg(BuildIconShape(font, 256)));
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            const std::string dir = std::to_string(size) + "x" + std::to_string(size);
            const std::filesystem::path png = out / "hicolor" / dir / "apps" / (name + ".png");
            std::filesystem::create_directories(png.parent_path());
            // No text chunks: the same bytes on every build.
            ok = ok && Paint(font, size).save(QString::fromStdString(png.string()), "PNG");
        }
        std::vector<IcoImage> pictures;
        for (int size : {16, 24, 32, 48, 64, 256}) {
            const QImage image = Paint(font, size).convertToFormat(QImage::Format_ARGB32);
            IcoImage picture{size, {}};
            for (int y = 0; y < size; ++y) {
                const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                for (int x = 0; x < size; ++x)
                    picture.Bgra.insert(picture.Bgra.end(),
                                        {static_cast<std::uint8_t>(qBlue(row[x])),
                                         static_cast<std::uint8_t>(qGreen(row[x])),
                                         static_cast<std::uint8_t>(qRed(row[x])),
                                         static_cast<std::uint8_t>(qAlpha(row[x]))});
            }
            pictures.push_back(std::move(picture));
        }
        ok = ok && Write(out / (name + ".ico"), IcoFile(pictures));
        const std::filesystem::path sidebar = out / (name + "-sidebar.bmp");
        ok = ok && Sidebar(font).save(QString::fromStdString(sidebar.string()), "BMP");
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "veska-icon: " << e.what() << '\n';
        return 1;
    }
}
