#include "platform/win32/InstanceLock.h"

namespace veska::win32 {

InstanceLock::InstanceLock(const wchar_t* name) {
    // Creating and then asking whether it existed is one atomic step; opening
    // first and creating after would let two starts both see "not running".
    HANDLE mutex = CreateMutexW(nullptr, TRUE, name);
    DWORD error = GetLastError();
    if (mutex && error == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        heldElsewhere_ = true;
    } else if (!mutex) {
        // A mutex of that name made by another user's saver cannot be opened.
        heldElsewhere_ = error == ERROR_ACCESS_DENIED;
    } else {
        mutex_ = mutex;
    }
}

InstanceLock::~InstanceLock() {
    if (mutex_) {
        ReleaseMutex(mutex_);
        CloseHandle(mutex_);
    }
}

} // namespace veska::win32
