#include "render/PictureDrawer.h"

#include "render/Font.h"
#include "render/Reserve.h"
#include "render/Vertex.h"

#include <algorithm>

namespace veska {

void BuildPicturePath(const TPline* font, std::int32_t pictureNumber, std::int32_t pageWidth,
                      std::int32_t pageHeight, TPline& path) {
    path.Clear();
    path.SetDimension(3);
    TPline picture(2);
    FetchStrokes(font, pictureNumber, picture);

    // Every point is compared with both the minimum and the maximum: the first
    // point of a picture is as likely as any other to be its rightmost or
    // highest, and missing it would push the picture out of its frame.
    double minX = 1000000, maxX = -1, minY = 1000000, maxY = -1000000;
    bool anyPoint = false;
    for (std::int32_t i = 0; i < picture.Count(); ++i) {
        const TPoint2D p = VertexPoint(picture, i);
        if (IsFontLift(p.Y)) continue;
        anyPoint = true;
        minX = std::min(minX, p.X);
        maxX = std::max(maxX, p.X);
        minY = std::min(minY, p.Y);
        maxY = std::max(maxY, p.Y);
    }

    const double width = pageWidth;
    const double height = pageHeight;
    // The dimension with extent sets the scale; a picture of one point (or of
    // several at one place) has none and is drawn as a dot at the frame's
    // corner.
    double scale = 0;
    if (anyPoint) {
        const bool hasWidth = maxX - minX > 0;
        const bool hasHeight = maxY - minY > 0;
        const double byWidth = 0.8 * width / (maxX - minX);
        const double byHeight = 0.7 * height / (maxY - minY);
        if (hasWidth && hasHeight) {
            scale = std::min(byWidth, byHeight);
        } else if (hasWidth) {
            scale = byWidth;
        } else if (hasHeight) {
            scale = byHeight;
        }
    }

    const double left = width / 8;
    // Whole-number division, truncated, in 64 bits so 7 x height cannot wrap.
    const double bottom = static_cast<double>(7 * static_cast<std::int64_t>(pageHeight) / 8);

    picture.AddValues({-1.0, -1.0});
    std::int32_t first = 0;
    while (first < picture.Count() && VertexPoint(picture, first).Y < kFontLiftY)
        ++first;
    Reserve(path, picture.Count() - first);
    for (std::int32_t i = first; i < picture.Count(); ++i) {
        const TPoint2D p = VertexPoint(picture, i);
        const bool point = p.Y > kFontLiftY;
        path.AddValues(
            {(p.X - minX) * scale + left, bottom - (p.Y - minY) * scale, point ? 1.0 : 0.0});
    }
}

void DrawPicture(const TPline* font, std::int32_t pictureNumber, std::int32_t speedDraw,
                 std::int32_t pageWidth, std::int32_t pageHeight, StrokeDrawer& drawer) {
    TPline path(3);
    BuildPicturePath(font, pictureNumber, pageWidth, pageHeight, path);
    const PathLabels labels = PictureLabels();
    drawer.DrawPenPath(path, speedDraw, &labels);
}

} // namespace veska
