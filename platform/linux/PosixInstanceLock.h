// The single-instance lock on Linux: an exclusive flock on a file in the
// user's runtime folder ($XDG_RUNTIME_DIR, private to the user), or, where
// there is none, an abstract UNIX socket bound to a name made from the lock's
// name and the user id. Either way the kernel drops it when the process ends,
// however it ends, so a crashed saver never blocks the next one.
#pragma once

#include <memory>
#include <string>

#include "ports/System.h"

namespace veska {

// Null when another process holds the lock of that name.
std::unique_ptr<InstanceLock> AcquirePosixInstanceLock(const std::string& name);

// The file name the lock uses for `name` inside the runtime folder.
std::string InstanceLockFileName(const std::string& name);

} // namespace veska
