// The page as the renderer draws on it: colours, pixels and the canvas every
// front end implements, with GDI's line rules.
#pragma once

#include <cstdint>
#include <span>

namespace veska {

// A colour as Windows stores it: 0x00BBGGRR, red in the low byte.
using TColor = std::uint32_t;

// A point of a canvas, in pixels.
struct CanvasPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

// A drawing surface with GDI's line rules: whole pixels, and a LineTo that
// leaves out its end point.
class Canvas {
public:
    virtual ~Canvas() = default;
    // Fills the rectangle [left, right) x [top, bottom) with the colour.
    virtual void FillRect(std::int32_t left, std::int32_t top, std::int32_t right,
                          std::int32_t bottom, TColor color) = 0;
    virtual void SetPenColor(TColor color) = 0;
    virtual void SetPenWidth(std::int32_t width) = 0;
    virtual void MoveTo(std::int32_t x, std::int32_t y) = 0;
    // Draws from the current position to (x, y), excluding (x, y), which
    // becomes the current position.
    virtual void LineTo(std::int32_t x, std::int32_t y) = 0;
    // The stroke about to be drawn from the current position, before its
    // first step: the points of its LineTo calls, in order. A canvas that
    // paints a whole stroke at once may use it; the drawing itself still
    // comes LineTo by LineTo, and may end early.
    virtual void PlanStroke(std::span<const CanvasPoint> /*points*/) {}
    // A pointed pen for the strokes from now on: a hairline `hairWidth`
    // pixels wide on upstrokes and joins that swells to `fullWidth` pixels on
    // strokes going down. A full width not above the hairline is the pen of
    // SetPenWidth again. A canvas with one-pixel line rules keeps that pen.
    virtual void SetPenShade(double /*hairWidth*/, double /*fullWidth*/) {}
    // The calls that follow are due on the screen at `due`, in microseconds
    // of the steady clock. A canvas drawn ahead of the screen holds them back
    // until then; the others draw at once.
    virtual void ShowAt(std::int64_t /*due*/) {}
};

} // namespace veska
