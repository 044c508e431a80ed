// A page as the pen wrote it: the page's colour and size, then every stroke in
// drawing order with the pen's course (where it was, when, how wide its line
// was there), the ink it was drawn in and what it writes. Made while the page
// is drawn (DrawOffscreenPage), written as InkML or as an animated SVG
// (host/InkmlFile.h, host/AnimatedSvg.h).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "ports/Canvas.h"
#include "ports/InkSurface.h"
#include "ports/Screen.h"
#include "render/PathLabels.h"
#include "render/StrokeDrawer.h"

namespace veska {

// A point of the pen's course: page pixels (pixel centres at halves, y
// growing downwards), milliseconds from the page's start as the screen
// shows it, and the line's width there in pixels.
struct PenSampleAt {
    double X = 0;
    double Y = 0;
    double T = 0;
    double W = 0;
};

struct RecordedStroke {
    // The pen's course, a sample at least every kSampleSpacing pixels.
    std::vector<PenSampleAt> Samples;
    // What it writes: an index into PageRecord::Units, -1 when not known.
    std::int32_t Unit = -1;
    TColor Color = 0;
    // The ink's line as the screen paints it (StrokeShape.h), and the pen:
    // an even line of EvenWidth, or the pointed pen of Hair and Full.
    std::vector<InkPoint> Line;
    bool Shaded = false;
    std::int32_t EvenWidth = 1;
    double Hair = 1;
    double Full = 1;
    // How much of Line the pen has drawn at each sample: a length along it,
    // in pixels.
    std::vector<double> Along;
};

struct PageRecord {
    ScreenSize Size;
    TColor Ground = 0;
    std::vector<PathUnit> Units;
    std::vector<RecordedStroke> Strokes;
};

// Samples lie at most this far apart along the pen's course, in pixels.
inline constexpr double kSampleSpacing = 2;

// Records a page drawn through it: a canvas that passes every call on to the
// page's own and notes the pen, and the stroke drawer's watch.
class PageRecorder : public Canvas, public StrokeWatch {
public:
    explicit PageRecorder(ScreenSize size) { record_.Size = size; }
    // The canvas the calls go on to; until set, none.
    void DrawOn(Canvas* page) { page_ = page; }

    void FillRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                  TColor color) override;
    void SetPenColor(TColor color) override;
    void SetPenWidth(std::int32_t width) override;
    void MoveTo(std::int32_t x, std::int32_t y) override;
    void LineTo(std::int32_t x, std::int32_t y) override;
    void PlanStroke(std::span<const CanvasPoint> points) override;
    void SetPenShade(double hairWidth, double fullWidth) override;
    void ShowAt(std::int64_t due) override;

    void Stroke(std::span<const TPoint2D> points, std::span<const double> due,
                const PathUnit* unit) override;

    const PageRecord& Record() const { return record_; }

private:
    std::int32_t UnitIndex(const PathUnit* unit);

    Canvas* page_ = nullptr;
    PageRecord record_;
    TColor penColor_ = 0;
    std::int32_t penWidth_ = 1;
    double hair_ = 0;
    double full_ = 0;
    // The unit the last stroke wrote, as the drawer named it, and its index.
    const PathUnit* lastUnit_ = nullptr;
    std::int32_t lastIndex_ = -1;
};

} // namespace veska
