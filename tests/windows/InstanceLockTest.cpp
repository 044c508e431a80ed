#include "platform/win32/InstanceLock.h"

#include <gtest/gtest.h>

#include <string>

namespace veska::win32 {
namespace {

std::wstring TestLockName() {
    return L"veska test lock " + std::to_wstring(GetCurrentProcessId());
}

TEST(InstanceLock, SecondHolderIsTurnedAwayUntilTheFirstEnds) {
    const std::wstring name = TestLockName();
    {
        InstanceLock first(name.c_str());
        EXPECT_FALSE(first.HeldElsewhere());
        InstanceLock second(name.c_str());
        EXPECT_TRUE(second.HeldElsewhere());
        // The turned-away one must not have kept the name alive.
    }
    InstanceLock again(name.c_str());
    EXPECT_FALSE(again.HeldElsewhere());
}

} // namespace
} // namespace veska::win32
