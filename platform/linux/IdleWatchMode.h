// veska --idle SECONDS on Linux: the resident watcher. It takes a lock of its
// own (a second watcher is refused; a plain /s is refused by the saver's own
// lock as ever), finds what the session offers to report idle time, and
// starts each run as `veska /s` in a child process. It opens no window and
// no display connection of Qt's.
#pragma once

#include "host/cli/CommandLine.h"
#include "platform/linux/CloseSignals.h"
#include "platform/linux/LinuxSystem.h"
#include "platform/qt/QtApplication.h"

namespace veska {

// Returns the exit code: 0 after SIGTERM or SIGINT, 138 when another watcher
// runs, 1 when there is no idle source or the session ends.
int RunIdleWatchMode(QtApplication& app, LinuxSystem& system, CloseSignals& closeSignals,
                     const ExtraMode& mode);

} // namespace veska
