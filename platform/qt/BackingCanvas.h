// The page in memory: every stroke goes into a raster with GDI's line rules
// (the same pixels as an offscreen page), and what changed since the last
// frame goes to the window as one rectangle. The window repaints the whole
// page from it whenever it is exposed, so an uncovered window shows what was
// already written.
#pragma once

#include <QRect>
#include <QSize>
#include <memory>
#include <optional>

#include "platform/Platform.h"
#include "platform/memory/MemoryCanvas.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/X11Windows.h"

namespace veska {

class BackingCanvas : public Canvas, public PendingPaint {
public:
    // A black page of `size` pixels.
    BackingCanvas(QtApplication& app, QSize size);
    ~BackingCanvas() override;
    BackingCanvas(const BackingCanvas&) = delete;
    BackingCanvas& operator=(const BackingCanvas&) = delete;

    // From now on frames go to `window`.
    void Show(std::unique_ptr<X11PagePainter> window);
    // Puts the whole page into the window.
    void Repaint();

    void FillRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                  TColor color) override;
    void SetPenColor(TColor color) override { raster_.SetPenColor(color); }
    void SetPenWidth(std::int32_t width) override { raster_.SetPenWidth(width); }
    void MoveTo(std::int32_t x, std::int32_t y) override { raster_.MoveTo(x, y); }
    void LineTo(std::int32_t x, std::int32_t y) override;

    bool HasPending() const override { return !dirty_.isEmpty(); }
    // Puts what changed into the window.
    void Flush() override;

private:
    QRect OnPage(std::int64_t left, std::int64_t top, std::int64_t right,
                 std::int64_t bottom) const;
    void Touch(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);

    QtApplication& app_;
    MemoryCanvas raster_;
    // The colour of the whole page while it is one colour (a fresh page
    // before its first stroke): then it reaches the window as a fill, not
    // as megabytes of pixels.
    std::optional<TColor> solid_;
    std::unique_ptr<X11PagePainter> window_;
    QRect dirty_;
};

} // namespace veska
