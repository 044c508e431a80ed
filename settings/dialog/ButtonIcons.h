// The pictures of the settings dialog's buttons as shapes on a 16 x 16 grid.
// Both front ends paint these same shapes with their own painters (Qt's with
// antialiasing, GDI's without), so the icons are described once.
#pragma once

#include "ports/Canvas.h"
#include "settings/dialog/ParsControls.h"

#include <optional>
#include <vector>

namespace veska {

struct IconPoint {
    double X = 0, Y = 0;
};

enum class IconShapeKind {
    Polygon,  // closed, filled when Fill is set
    Polyline, // open
    Ellipse   // inside the box Points[0] .. Points[1]
};

struct IconShape {
    IconShapeKind Kind = IconShapeKind::Polyline;
    std::vector<IconPoint> Points;
    std::optional<TColor> Fill;
    std::optional<TColor> Line; // no outline when empty
    double LineWidth = 1;
    bool RoundEnds = false; // round caps and joins, else flat
};

// The shapes of `picture`, back to front; empty for ButtonPicture::None.
// Previous and Next are the arrow buttons' triangles.
std::vector<IconShape> ButtonIconShapes(ButtonPicture picture);

inline constexpr int kButtonIconGrid = 16;

} // namespace veska
