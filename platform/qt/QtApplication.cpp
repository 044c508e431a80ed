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

QtApplication::QtApplication() : dispatcher_(QAbstractEventDispatcher::instance()) {
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
}

std::int64_t QtApplication::NextFrame() const {
    std::int64_t due = PendingPaint::kNever;
    for (const PendingPaint* paint : paints_)
        due = std::min(due, paint->NextFrame());
    return due;
}

std::int64_t QtApplication::FlushIfDue(std::int64_t now) {
    std::int64_t due = NextFrame();
    if (due == PendingPaint::kNever) return due;
    due = std::max(due, lastFrame_ + SleepGate::kFrameMicroseconds);
    if (due > now) return due;
    for (PendingPaint* paint : paints_)
        paint->Flush(now);
    lastFrame_ = now;
    due = NextFrame();
    return due == PendingPaint::kNever ? due : std::max(due, now + SleepGate::kFrameMicroseconds);
}

void QtApplication::ProcessPendingEvents() {
    FlushIfDue(NowMicroseconds());
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    ClearUpperVectorState();
}

void QtApplication::WaitForEvents(std::int64_t deadline) {
    const std::int64_t now = NowMicroseconds();
    gate_.Closing(deadline);
    const std::int64_t wake = SleepGate::WakeTime(deadline, FlushIfDue(now));
    gate_.Sleeping(wake);
    if (wake > now) {
        // The timer has millisecond resolution: round up, so that the caller
        // finds its deadline passed when the timer wakes it.
        wake_.start(std::chrono::milliseconds((wake - now + 999) / 1000));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        wake_.stop();
        ClearUpperVectorState();
    }
    gate_.Awake();
}

void QtApplication::WakeFor(std::int64_t due) {
    if (!gate_.MustWake(due)) return;
    if (dispatcher_ != nullptr) dispatcher_->wakeUp();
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
