#include "tools/fontsheet/PoemPage.h"
#include "tools/fontsheet/Sheets.h"

#include "base/Errors.h"
#include "base/Random.h"
#include "render/PictureDrawer.h"
#include "render/PoemWriter.h"
#include "render/StrokeDrawer.h"
#include "settings/PenWidth.h"

#include <algorithm>
#include <cmath>

namespace veska::fontsheet {
namespace {

constexpr TColor kPaper = 0xF4FAFD;
constexpr TColor kInk = 0x6A2A12;     // dark blue (0x00BBGGRR)
constexpr TColor kPicture = 0xC8BCB0; // grey-blue
constexpr int kMargin = 20;

// Hands out the draws of a seeded generator and remembers them, so that the
// same layout can be made again with one draw changed.
class RecordingRandom : public RandomSource {
public:
    explicit RecordingRandom(std::uint64_t seed) : source_(seed) {}
    void Randomize() override {}
    double Random() override {
        draws_.push_back(source_.Random());
        return draws_.back();
    }
    std::int32_t Random(std::int32_t range) override {
        std::int32_t v = source_.Random(range);
        draws_.push_back(v);
        return v;
    }
    std::vector<double> draws_;

private:
    DefaultRandom source_;
};

class ReplayRandom : public RandomSource {
public:
    explicit ReplayRandom(std::vector<double> draws) : draws_(std::move(draws)) {}
    void Randomize() override {}
    double Random() override { return Next(); }
    std::int32_t Random(std::int32_t) override { return static_cast<std::int32_t>(Next()); }

private:
    double Next() {
        if (next_ >= draws_.size()) throw Exception("fontsheet: the writer drew more than before");
        return draws_[next_++];
    }
    std::vector<double> draws_;
    std::size_t next_ = 0;
};

} // namespace

std::unique_ptr<MemoryCanvas> RenderPoemPage(const TPline& font,
                                             const std::vector<std::string>& poem,
                                             const PageOptions& o, const OffscreenPageMaker& ink) {
    const bool fit = o.pageWidth <= 0 || o.pageHeight <= 0;
    const int pen = o.penWidth > 0 ? o.penWidth : PoemPenWidth(o.bold ? 1 : 0, o.fontSize);
    // The poem's pen, as the saver's page cycle takes it.
    const ShadedPen shaded = PoemShadedPen(o.bold ? 1 : 0, o.fontSize);
    const bool shade = o.pen == PenKind::Shaded;
    const int poemPen = shade && o.penWidth <= 0 ? shaded.Hair : pen;
    const double full = shade ? (o.shade > 0 ? o.shade : shaded.Full) : 0;
    const std::int32_t width = fit ? 20000 : o.pageWidth, height = fit ? 20000 : o.pageHeight;
    WritingStyle style;
    style.Italic = o.italic;
    style.WidthFactor = o.widthFactor;
    style.FontSize = o.fontSize;
    style.Hand = o.hand;

    TPline path(3);
    RecordingRandom recording(o.seed);
    BuildPoemPath(poem, &font, style, width, height, recording, path);
    if (!o.tilt && !recording.draws_.empty()) {
        // The tilt is the writer's last draw: angle = r * pi/28 - pi/45,
        // which is zero for r = 28/45.
        std::vector<double> draws = recording.draws_;
        draws.back() = 28.0 / 45.0;
        ReplayRandom replay(std::move(draws));
        BuildPoemPath(poem, &font, style, width, height, replay, path);
    }

    std::int32_t pageW = width, pageH = height;
    if (fit) {
        double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
        for (std::int32_t i = 0; i < path.Count(); ++i) {
            const double* v = path.GetVertex(i);
            if (std::nearbyint(v[2]) < 1) continue;
            minX = std::min(minX, v[0]);
            maxX = std::max(maxX, v[0]);
            minY = std::min(minY, v[1]);
            maxY = std::max(maxY, v[1]);
        }
        if (minX > maxX) minX = maxX = minY = maxY = 0;
        for (std::int32_t i = 0; i < path.Count(); ++i) {
            double* v = path.GetVertex(i);
            v[0] += kMargin - std::floor(minX);
            v[1] += kMargin - std::floor(minY);
        }
        pageW = static_cast<std::int32_t>(maxX - minX) + 2 * kMargin;
        pageH = static_cast<std::int32_t>(maxY - minY) + 2 * kMargin;
    }

    std::unique_ptr<OffscreenPage> smooth;
    std::unique_ptr<MemoryCanvas> exact;
    if (ink)
        smooth = ink({pageW, pageH});
    else
        exact = std::make_unique<MemoryCanvas>(pageW, pageH);
    Canvas& canvas = smooth ? smooth->PageCanvas() : *exact;
    canvas.FillRect(0, 0, pageW, pageH, kPaper);
    if (!fit && o.picture > 0) {
        TPline picture(3);
        BuildPicturePath(&font, o.picture, width, height, picture);
        DrawPath(canvas, picture, kPicture, pen);
    }
    DrawPath(canvas, path, kInk, pen, poemPen, full);
    if (smooth) return std::make_unique<MemoryCanvas>(smooth->Pixels());
    return exact;
}

} // namespace veska::fontsheet
