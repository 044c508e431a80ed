#include "platform/win32/Win32Application.h"

#include <algorithm>
#include <chrono>

#include "platform/win32/Monitors.h"
#include "platform/win32/PageWindow.h"

namespace veska::win32 {

void Win32Application::ProcessPendingEvents() {
    pump_.ProcessPending();
}

void Win32Application::WaitForEvents(std::int64_t deadline) {
    const std::int64_t now = NowMicroseconds();
    gate_.Closing(deadline);
    // What was drawn shows before the sleep: the pen moves in frames.
    PageWindow::ShowAllChanges(now);
    // The pages drawn ahead want their next frame when their next call is
    // due, a frame from now at the soonest.
    const std::int64_t next = PageWindow::NextDue();
    const std::int64_t frame = next == ScheduledCanvas::kNothing
                                   ? next
                                   : std::max(next, now + SleepGate::kFrameMicroseconds);
    const std::int64_t wake = SleepGate::WakeTime(deadline, frame);
    gate_.Sleeping(wake);
    const auto due = MessagePump::Clock::time_point(std::chrono::microseconds(wake));
    if (pump_.WaitUntil(due)) pump_.ProcessPending();
    gate_.Awake();
}

void Win32Application::WakeFor(std::int64_t due) {
    // A message for the thread itself: the wait ends, nothing is dispatched.
    if (gate_.MustWake(due)) PostThreadMessageW(thread_, WM_NULL, 0, 0);
}

std::int64_t Win32Application::NowMicroseconds() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               MessagePump::Clock::now().time_since_epoch())
        .count();
}

std::uint32_t Win32Application::TickCount() {
    return MessagePump::TickCount();
}

ScreenSize Win32Application::PrimaryScreenSize() {
    const RECT area = CurrentMonitors().front().Area;
    return {area.right - area.left, area.bottom - area.top};
}

} // namespace veska::win32
