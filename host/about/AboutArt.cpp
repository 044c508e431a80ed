#include "host/about/AboutArt.h"

#include "render/Font.h"
#include "render/PictureDrawer.h"
#include "render/StrokeDrawer.h"

#include <cmath>
#include <exception>
#include <numbers>

namespace veska {
namespace {

// Draws the path in one go: the box shows a finished picture.
class NoPauses : public Pacer {
public:
    void Pause(std::int64_t) override {}
    bool StopRequested() const override { return false; }
    bool ConfirmStop() override { return false; }
};

bool FontPicture(const std::filesystem::path& fontFile, std::int32_t width, std::int32_t height,
                 TPline& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fontFile, ec)) return false;
    try {
        TPline font(2);
        font.LoadFromFile(fontFile.string());
        const std::int32_t pictures = CountPictures(font);
        if (pictures == 0) return false;
        BuildPicturePath(&font, pictures >= kAboutPicture ? kAboutPicture : 1, width, height, path);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// A point of the fallback drawing, turned by `angle` about `centre`.
struct Frame {
    double cx, cy, angle;
    void Add(TPline& path, double x, double y) const {
        const double c = std::cos(angle), s = std::sin(angle);
        path.AddValues({cx + x * c - y * s, cy + x * s + y * c, 1.0});
    }
};

void Lift(TPline& path) {
    const double* last = path.GetVertex(path.Count() - 1);
    path.AddValues({last[0], last[1], 0.0});
}

// Seven lines of small loops on a slightly turned sheet, and a quill lying
// across its lower right corner: outline, shaft and barbs.
void FallbackPicture(std::int32_t width, std::int32_t height, TPline& path) {
    const double w = width, h = height;
    const Frame sheet{w / 2, h / 2, -6 * std::numbers::pi / 180};
    const double sw = w * 0.72, sh = h * 0.80;
    const double left = -sw / 2, top = -sh / 2;
    for (int line = 0; line < 7; ++line) {
        const double y = top + 22 + line * 17;
        const double length = sw - 20 - (line % 3) * 14 - (line == 6 ? 40 : 0);
        for (double x = 0; x <= length; x += 1.0) {
            const double t = x / 4.2 + line;
            sheet.Add(path, left + 10 + x + 2.2 * std::sin(t),
                      y - 3.6 * std::fabs(std::sin(t * 0.5)));
        }
        Lift(path);
    }

    const Frame quill{w * 0.70, h * 0.64, -50 * std::numbers::pi / 180};
    for (int i = 0; i <= 20; ++i) { // right edge, tip to top
        const double t = i / 20.0;
        quill.Add(path, 10 * std::sin(t * std::numbers::pi) + 8 * t, -96 * t);
    }
    for (int i = 20; i >= 0; --i) { // left edge, back to the tip
        const double t = i / 20.0;
        quill.Add(path, -7 * std::sin(t * std::numbers::pi) + 8 * t, -96 * t);
    }
    Lift(path);
    for (int i = 1; i < 9; ++i) {
        const double y = -i * 10.0;
        quill.Add(path, 8 - std::fabs(i - 5.0), y - 8);
        quill.Add(path, 1.5, y);
        quill.Add(path, -6 + std::fabs(i - 5.0) * 0.6, y - 7);
        Lift(path);
    }
    quill.Add(path, 0, 14);
    quill.Add(path, 2, -80);
    Lift(path);
}

} // namespace

bool BuildAboutArtPath(const std::filesystem::path& fontFile, std::int32_t width,
                       std::int32_t height, TPline& path) {
    path.Clear();
    path.SetDimension(3);
    if (FontPicture(fontFile, width, height, path)) return true;
    path.Clear();
    path.SetDimension(3);
    FallbackPicture(width, height, path);
    return false;
}

void DrawAboutArt(Canvas& canvas, const TPline& path) {
    canvas.SetPenColor(kAboutInk);
    canvas.SetPenWidth(kAboutPenWidth);
    NoPauses pacer;
    StrokeDrawer(canvas, pacer).DrawPenPath(path, 80);
}

} // namespace veska
