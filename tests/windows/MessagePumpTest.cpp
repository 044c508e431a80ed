#include "platform/win32/MessagePump.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace veska::win32 {
namespace {

using namespace std::chrono_literals;

// A message-only window that records what reaches its window procedure.
class Receiver {
public:
    Receiver() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &Receiver::Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"VeskaPumpTestReceiver";
        RegisterClassW(&wc);
        window_ = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  wc.hInstance, nullptr);
        dispatched().clear();
    }
    ~Receiver() { DestroyWindow(window_); }
    HWND Window() const { return window_; }
    static std::vector<UINT>& dispatched() {
        static std::vector<UINT> list;
        return list;
    }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
        if (msg >= WM_USER) dispatched().push_back(msg);
        return DefWindowProcW(window, msg, wp, lp);
    }
    HWND window_;
};

TEST(MessagePump, HookSeesEachMessageBeforeItIsDispatched) {
    Receiver receiver;
    MessagePump pump;
    std::vector<UINT> hooked;
    pump.SetHook([&](const MSG& msg) {
        if (msg.message >= WM_USER) {
            hooked.push_back(msg.message);
            // Not yet dispatched when the hook runs.
            EXPECT_EQ(Receiver::dispatched().size(), hooked.size() - 1);
        }
    });
    for (UINT m : {WM_USER + 1, WM_USER + 2, WM_USER + 3})
        PostMessageW(receiver.Window(), m, 0, 0);
    EXPECT_TRUE(pump.ProcessPending());
    const std::vector<UINT> expected{WM_USER + 1, WM_USER + 2, WM_USER + 3};
    EXPECT_EQ(hooked, expected);
    EXPECT_EQ(Receiver::dispatched(), expected);
    MSG left;
    EXPECT_FALSE(PeekMessageW(&left, nullptr, 0, 0, PM_NOREMOVE));
}

TEST(MessagePump, QuitMessageEndsProcessingAndIsRemembered) {
    MessagePump pump;
    PostQuitMessage(7);
    EXPECT_FALSE(pump.ProcessPending());
    EXPECT_TRUE(pump.QuitSeen());
    EXPECT_EQ(pump.QuitCode(), 7);
}

TEST(MessagePump, WaitWakesForAMessageEvenOneAlreadyLookedAt) {
    Receiver receiver;
    MessagePump pump;
    PostMessageW(receiver.Window(), WM_USER + 5, 0, 0);
    MSG peeked;
    ASSERT_TRUE(PeekMessageW(&peeked, nullptr, 0, 0, PM_NOREMOVE));
    // A long deadline: the wait must return for the message, not the clock.
    auto deadline = MessagePump::Clock::now() + 60s;
    EXPECT_TRUE(pump.WaitUntil(deadline));
    EXPECT_LT(MessagePump::Clock::now(), deadline);
    pump.ProcessPending();
    EXPECT_EQ(Receiver::dispatched(), std::vector<UINT>{WM_USER + 5});
}

TEST(MessagePump, WaitWithoutMessagesLastsUntilTheDeadline) {
    MessagePump pump;
    MessagePump::Drain();
    for (auto span : {0ms, 1ms, 20ms}) {
        auto deadline = MessagePump::Clock::now() + span;
        EXPECT_FALSE(pump.WaitUntil(deadline));
        EXPECT_GE(MessagePump::Clock::now(), deadline);
    }
}

TEST(MessagePump, DrainEmptiesTheQueueIncludingQuit) {
    Receiver receiver;
    PostMessageW(receiver.Window(), WM_USER + 9, 0, 0);
    PostQuitMessage(0);
    MessagePump::Drain();
    MSG left;
    EXPECT_FALSE(PeekMessageW(&left, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(Receiver::dispatched(), std::vector<UINT>{WM_USER + 9});
}

} // namespace
} // namespace veska::win32
