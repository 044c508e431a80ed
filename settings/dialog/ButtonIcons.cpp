#include "settings/dialog/ButtonIcons.h"

namespace veska {
namespace {

constexpr TColor Rgb(unsigned r, unsigned g, unsigned b) {
    return r | g << 8 | b << 16;
}

constexpr TColor kWhite = Rgb(255, 255, 255);
constexpr TColor kGreen = Rgb(0x1E, 0x8C, 0x2E);

IconShape Filled(std::vector<IconPoint> points, TColor fill, std::optional<TColor> line) {
    return {IconShapeKind::Polygon, std::move(points), fill, line, 1, false};
}

IconShape Stroke(std::vector<IconPoint> points, TColor line, double width, bool round) {
    return {IconShapeKind::Polyline, std::move(points), std::nullopt, line, width, round};
}

IconShape Box(double left, double top, double width, double height, TColor fill,
              std::optional<TColor> line) {
    return Filled(
        {{left, top}, {left + width, top}, {left + width, top + height}, {left, top + height}},
        fill, line);
}

// A sheet with a folded corner and three lines of writing.
void Page(std::vector<IconShape>& shapes) {
    const TColor edge = Rgb(0x50, 0x50, 0x50);
    shapes.push_back(
        Filled({{2.5, 1.5}, {9.5, 1.5}, {12.5, 4.5}, {12.5, 14.5}, {2.5, 14.5}}, kWhite, edge));
    shapes.push_back(Stroke({{9.5, 1.5}, {9.5, 4.5}, {12.5, 4.5}}, edge, 1, false));
    for (double y : {7.5, 9.5, 11.5})
        shapes.push_back(Stroke({{4.5, y}, {10.5, y}}, Rgb(0x9A, 0xA8, 0xC0), 1, false));
}

} // namespace

std::vector<IconShape> ButtonIconShapes(ButtonPicture picture) {
    std::vector<IconShape> shapes;
    switch (picture) {
    case ButtonPicture::None:
        break;
    case ButtonPicture::Previous:
        shapes.push_back(
            Filled({{10, 3.5}, {4.5, 8}, {10, 12.5}}, Rgb(0x20, 0x20, 0x20), std::nullopt));
        break;
    case ButtonPicture::Next:
        shapes.push_back(
            Filled({{6, 3.5}, {11.5, 8}, {6, 12.5}}, Rgb(0x20, 0x20, 0x20), std::nullopt));
        break;
    case ButtonPicture::AddBlank: // a sheet with a green plus
        Page(shapes);
        shapes.push_back(Stroke({{12, 8.5}, {12, 15.5}}, kGreen, 2.2, false));
        shapes.push_back(Stroke({{8.5, 12}, {15.5, 12}}, kGreen, 2.2, false));
        break;
    case ButtonPicture::Delete: // a red cross
        shapes.push_back(Stroke({{4, 4}, {12, 12}}, Rgb(0xC8, 0x20, 0x20), 2.6, true));
        shapes.push_back(Stroke({{12, 4}, {4, 12}}, Rgb(0xC8, 0x20, 0x20), 2.6, true));
        break;
    case ButtonPicture::Install: { // an open folder
        const TColor edge = Rgb(0x9A, 0x72, 0x10);
        shapes.push_back(
            Filled({{1.5, 3.5}, {6.5, 3.5}, {8, 5}, {13.5, 5}, {13.5, 13.5}, {1.5, 13.5}},
                   Rgb(0xF2, 0xC8, 0x4B), edge));
        shapes.push_back(Filled({{1.5, 13.5}, {4, 7.5}, {15.5, 7.5}, {13.5, 13.5}},
                                Rgb(0xFB, 0xE0, 0x8A), edge));
        break;
    }
    case ButtonPicture::Save: { // a diskette
        const TColor edge = Rgb(0x1C, 0x33, 0x70);
        shapes.push_back(Filled({{1.5, 1.5}, {12.5, 1.5}, {14.5, 3.5}, {14.5, 14.5}, {1.5, 14.5}},
                                Rgb(0x36, 0x5F, 0xB8), edge));
        shapes.push_back(Box(4.5, 1.5, 7, 5, kWhite, edge));
        shapes.push_back(Box(3.5, 9.5, 9, 5, Rgb(0xD8, 0xDC, 0xE4), edge));
        break;
    }
    case ButtonPicture::Ok: // a green tick
        shapes.push_back(Stroke({{3, 8.5}, {6.5, 12}, {13, 4}}, kGreen, 2.4, true));
        break;
    case ButtonPicture::About: // a blue disc with a white i
        shapes.push_back({IconShapeKind::Ellipse,
                          {{1.5, 1.5}, {14.5, 14.5}},
                          Rgb(0x3A, 0x6E, 0xD0),
                          Rgb(0x1C, 0x3E, 0x8C),
                          1,
                          false});
        shapes.push_back(
            {IconShapeKind::Ellipse, {{7, 3.8}, {9, 5.8}}, kWhite, std::nullopt, 1, false});
        shapes.push_back(Box(7, 6.8, 2, 5.6, kWhite, std::nullopt));
        break;
    }
    return shapes;
}

} // namespace veska
