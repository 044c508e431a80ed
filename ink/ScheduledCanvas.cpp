#include "ink/ScheduledCanvas.h"

namespace veska {

void ScheduledCanvas::Queue(Call call) {
    const std::int64_t due = call.Due;
    bool first = false;
    {
        const std::lock_guard lock(mutex_);
        first = calls_.empty();
        calls_.push_back(std::move(call));
    }
    if (first && wake_) wake_(due);
}

void ScheduledCanvas::FillRect(std::int32_t left, std::int32_t top, std::int32_t right,
                               std::int32_t bottom, TColor color) {
    Queue({Kind::Fill, due_, left, top, right, bottom, color, {}});
}

void ScheduledCanvas::SetPenColor(TColor color) {
    Queue({Kind::Color, due_, 0, 0, 0, 0, color, {}});
}

void ScheduledCanvas::SetPenWidth(std::int32_t width) {
    Queue({Kind::Width, due_, width, 0, 0, 0, 0, {}});
}

void ScheduledCanvas::MoveTo(std::int32_t x, std::int32_t y) {
    Queue({Kind::Move, due_, x, y, 0, 0, 0, {}});
}

void ScheduledCanvas::LineTo(std::int32_t x, std::int32_t y) {
    Queue({Kind::Line, due_, x, y, 0, 0, 0, {}});
}

void ScheduledCanvas::PlanStroke(std::span<const CanvasPoint> points) {
    Queue({Kind::Plan, due_, 0, 0, 0, 0, 0, {points.begin(), points.end()}});
}

void ScheduledCanvas::SetPenShade(double hairWidth, double fullWidth) {
    Queue({Kind::Shade, due_, 0, 0, 0, 0, 0, {}, hairWidth, fullWidth});
}

void ScheduledCanvas::ShowAt(std::int64_t due) {
    due_ = due;
}

std::int64_t ScheduledCanvas::NextDue() const {
    const std::lock_guard lock(mutex_);
    return calls_.empty() ? kNothing : calls_.front().Due;
}

void ScheduledCanvas::PlayDue(std::int64_t now, Canvas& into) {
    playing_.clear();
    {
        const std::lock_guard lock(mutex_);
        // In order: a call stamped earlier than the one before it (the pen's
        // clock starts again after falling behind) waits for that one.
        while (!calls_.empty() && calls_.front().Due <= now) {
            playing_.push_back(std::move(calls_.front()));
            calls_.pop_front();
        }
    }
    for (const Call& c : playing_) {
        switch (c.What) {
        case Kind::Fill:
            into.FillRect(c.A, c.B, c.C, c.D, c.Color);
            break;
        case Kind::Color:
            into.SetPenColor(c.Color);
            break;
        case Kind::Width:
            into.SetPenWidth(c.A);
            break;
        case Kind::Move:
            into.MoveTo(c.A, c.B);
            break;
        case Kind::Line:
            into.LineTo(c.A, c.B);
            break;
        case Kind::Plan:
            into.PlanStroke(c.Points);
            break;
        case Kind::Shade:
            into.SetPenShade(c.Hair, c.Full);
            break;
        }
    }
}

} // namespace veska
