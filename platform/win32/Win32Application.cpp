#include "platform/win32/Win32Application.h"

#include <chrono>

#include "platform/win32/Monitors.h"
#include "platform/win32/PageWindow.h"

namespace veska::win32 {

void Win32Application::ProcessPendingEvents() {
    pump_.ProcessPending();
}

void Win32Application::WaitForEvents(std::int64_t deadline) {
    // What was drawn shows before the sleep: the pen moves in frames.
    PageWindow::ShowAllChanges();
    const auto due = MessagePump::Clock::time_point(std::chrono::microseconds(deadline));
    if (pump_.WaitUntil(due)) pump_.ProcessPending();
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
