// The page in memory: every stroke goes into an image as antialiased ink,
// and what changed since the last frame goes to the window (a PageSink) as
// one rectangle. The window repaints the whole page from it whenever it is
// exposed, so an uncovered window shows what was already written.
#pragma once

#include <QRect>
#include <QSize>
#include <memory>
#include <optional>

#include "ink/InkCanvas.h"
#include "platform/qt/PageSink.h"
#include "platform/qt/PainterInk.h"
#include "platform/qt/QtApplication.h"
#include "ports/Canvas.h"

namespace veska {

class BackingCanvas : public Canvas, public PendingPaint {
public:
    // A black page of `size` pixels.
    BackingCanvas(QtApplication& app, QSize size);
    ~BackingCanvas() override;
    BackingCanvas(const BackingCanvas&) = delete;
    BackingCanvas& operator=(const BackingCanvas&) = delete;

    // From now on frames go to `window`.
    void Show(std::unique_ptr<PageSink> window);
    // Puts the whole page into the window.
    void Repaint();
    // A black page of the new size; what was drawn is gone.
    void Resize(QSize size);
    QSize Size() const { return ink_->Page().size(); }

    void FillRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                  TColor color) override;
    void SetPenColor(TColor color) override;
    void SetPenWidth(std::int32_t width) override;
    void MoveTo(std::int32_t x, std::int32_t y) override { canvas_->MoveTo(x, y); }
    void LineTo(std::int32_t x, std::int32_t y) override;
    void PlanStroke(std::span<const CanvasPoint> points) override { canvas_->PlanStroke(points); }
    void SetPenShade(double hairWidth, double fullWidth) override;

    // Nothing while the window takes no frame: the ink is not even put on
    // the page then.
    std::int64_t NextFrame() const override {
        if (window_ && !window_->Ready()) return kNever;
        return ink_->Changed() || canvas_->Uncommitted() ? kAtOnce : kNever;
    }
    // Puts what changed into the window.
    void Flush(std::int64_t now) override;

private:
    QtApplication& app_;
    std::unique_ptr<PainterInk> ink_;
    std::unique_ptr<InkCanvas> canvas_;
    std::int32_t penWidth_ = 1;
    double shadeHair_ = 0;
    double shadeFull_ = 0;
    TColor penColor_ = 0;
    // The colour of the whole page while it is one colour (a fresh page
    // before its first stroke): then it reaches the window as a fill, not
    // as megabytes of pixels.
    std::optional<TColor> solid_;
    std::unique_ptr<PageSink> window_;
};

} // namespace veska
