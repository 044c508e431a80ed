// The ink of a page that one thread draws on and another shows: every pen
// call takes the mutex, and the showing thread holds Mutex() while it
// commits the steps (Inner) and reads the surface. The workers of further
// monitors draw through this; only the window's own thread touches the
// window.
#pragma once

#include <mutex>

#include "platform/memory/InkCanvas.h"

namespace veska {

class LockedInkCanvas : public Canvas {
public:
    LockedInkCanvas(InkSurface& surface, std::int32_t width, std::int32_t height)
        : canvas_(surface, width, height) {}

    void FillRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                  TColor color) override {
        const std::lock_guard lock(mutex_);
        canvas_.FillRect(left, top, right, bottom, color);
    }
    void SetPenColor(TColor color) override {
        const std::lock_guard lock(mutex_);
        canvas_.SetPenColor(color);
    }
    void SetPenWidth(std::int32_t width) override {
        const std::lock_guard lock(mutex_);
        canvas_.SetPenWidth(width);
    }
    void MoveTo(std::int32_t x, std::int32_t y) override {
        const std::lock_guard lock(mutex_);
        canvas_.MoveTo(x, y);
    }
    void LineTo(std::int32_t x, std::int32_t y) override {
        const std::lock_guard lock(mutex_);
        canvas_.LineTo(x, y);
    }
    void PlanStroke(std::span<const CanvasPoint> points) override {
        const std::lock_guard lock(mutex_);
        canvas_.PlanStroke(points);
    }

    std::mutex& Mutex() const { return mutex_; }
    // With Mutex() held.
    InkCanvas& Inner() { return canvas_; }
    const InkCanvas& Inner() const { return canvas_; }

private:
    InkCanvas canvas_;
    mutable std::mutex mutex_;
};

} // namespace veska
