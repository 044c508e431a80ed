// The single-instance lock: a named mutex owned by the process from the
// test to the end. The system releases it if the process dies, so a crashed
// saver never blocks the next start.
#pragma once

#include "platform/win32/Win32.h"

namespace veska::win32 {

class InstanceLock {
public:
    // Tries to take the lock named `name`.
    explicit InstanceLock(const wchar_t* name);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when another holder (another instance) had it already.
    bool HeldElsewhere() const { return heldElsewhere_; }

private:
    HANDLE mutex_ = nullptr;
    bool heldElsewhere_ = false;
};

} // namespace veska::win32
