#include "platform/qt/QtApplication.h"

#include "platform/cpu/UpperVectorState.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace veska {

QtApplication::QtApplication() {
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
}

bool QtApplication::PaintPending() const {
    return std::any_of(paints_.begin(), paints_.end(),
                       [](const PendingPaint* paint) { return paint->HasPending(); });
}

std::int64_t QtApplication::FlushIfDue(std::int64_t now) {
    if (!PaintPending()) return std::numeric_limits<std::int64_t>::max();
    if (now - lastFrame_ < kFrameMicroseconds) return lastFrame_ + kFrameMicroseconds;
    for (PendingPaint* paint : paints_)
        paint->Flush();
    lastFrame_ = now;
    return std::numeric_limits<std::int64_t>::max();
}

void QtApplication::ProcessPendingEvents() {
    FlushIfDue(NowMicroseconds());
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    ClearUpperVectorState();
}

void QtApplication::WaitForEvents(std::int64_t deadline) {
    const std::int64_t now = NowMicroseconds();
    const std::int64_t wake = std::min(deadline, FlushIfDue(now));
    if (wake <= now) return;
    // The timer has millisecond resolution: round up, so that the caller
    // finds its deadline passed when the timer wakes it.
    wake_.start(std::chrono::milliseconds((wake - now + 999) / 1000));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    wake_.stop();
    ClearUpperVectorState();
}

std::int64_t QtApplication::NowMicroseconds() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

std::uint32_t QtApplication::TickCount() {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<std::uint32_t>(ms);
}

ScreenSize QtApplication::PrimaryScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return {};
    // Qt measures screens in logical pixels; pages are drawn in device
    // pixels.
    const QRect r = screen->geometry();
    const double ratio = screen->devicePixelRatio();
    return {static_cast<std::int32_t>(std::lround(r.width() * ratio)),
            static_cast<std::int32_t>(std::lround(r.height() * ratio))};
}

void QtApplication::AddPendingPaint(PendingPaint* paint) {
    paints_.push_back(paint);
}

void QtApplication::RemovePendingPaint(PendingPaint* paint) {
    paints_.erase(std::remove(paints_.begin(), paints_.end(), paint), paints_.end());
}

} // namespace veska
