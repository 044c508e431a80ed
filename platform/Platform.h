// The interfaces through which the portable code reaches the platform. Each
// front end (the in-memory raster, Qt on Linux, Win32 on Windows) implements
// them; nothing above this header knows which one it runs on.
#pragma once

#include <cstdint>

namespace veska {

// A colour as Windows stores it: 0x00BBGGRR, red in the low byte.
using TColor = std::uint32_t;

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
};

// What the stroke drawer needs from the run that hosts it: pauses in which
// the application's events are processed, and the stop request.
class Pacer {
public:
    virtual ~Pacer() = default;
    // A pause of `pumpRuns` runs of the message pump. Front ends wait for
    // events (dispatching each as it arrives) for pumpRuns microseconds
    // instead of spinning.
    virtual void Pause(std::int64_t pumpRuns) = 0;
    // The host-wide stop request.
    virtual bool StopRequested() const = 0;
    // Asks the host to confirm a pending stop request; true ends the drawing.
    virtual bool ConfirmStop() = 0;
};

} // namespace veska
