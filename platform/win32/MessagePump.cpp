#include "platform/win32/MessagePump.h"

#include <mmsystem.h>

#include "platform/cpu/UpperVectorState.h"

#include <algorithm>

namespace veska::win32 {

bool MessagePump::ProcessPending() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            quitSeen_ = true;
            quitCode_ = static_cast<int>(msg.wParam);
            continue;
        }
        if (hook_) hook_(msg);
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    ClearUpperVectorState();
    return !quitSeen_;
}

bool MessagePump::WaitUntil(Clock::time_point deadline) {
    for (;;) {
        auto now = Clock::now();
        if (now >= deadline) {
            // One last look, without waiting.
            return MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, MWMO_INPUTAVAILABLE) ==
                   WAIT_OBJECT_0;
        }
        // Whole milliseconds, rounded up so that the wait never ends early.
        auto micros = std::chrono::duration_cast<std::chrono::microseconds>(deadline - now).count();
        auto millis = static_cast<DWORD>(std::min<long long>((micros + 999) / 1000, 0x7FFFFFFF));
        DWORD result =
            MsgWaitForMultipleObjectsEx(0, nullptr, millis, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (result == WAIT_OBJECT_0) return true;
        if (result == WAIT_FAILED) return false;
        // WAIT_TIMEOUT: the timer may fire a little early; wait for the rest.
    }
}

void MessagePump::Drain() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

std::uint32_t MessagePump::TickCount() {
    return GetTickCount();
}

TimerResolution::TimerResolution() : raised_(timeBeginPeriod(1) == TIMERR_NOERROR) {}

TimerResolution::~TimerResolution() {
    if (raised_) timeEndPeriod(1);
}

} // namespace veska::win32
