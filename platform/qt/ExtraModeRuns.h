// The Linux front end's own modes, built from the host's parts.
#pragma once

#include "host/ExtraModes.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/QtFrontEnd.h"
#include "platform/qt/QtSystem.h"

namespace veska {

// --window: the full-size run in an ordinary window, under the
// single-instance lock; a key, a click or closing the window ends it.
int RunTryOutMode(QtApplication& app, QtSystem& system, QtFrontEnd& front, const ExtraMode& mode);

// --root: the full-size run in XScreenSaver's window (or the root window),
// without the lock; SIGTERM ends it and the poem number is stored.
int RunRootMode(QtApplication& app, QtSystem& system, QtFrontEnd& front, const ExtraMode& mode);

// --window-id ID: the preview inside mode.WindowId, without the lock.
int RunWindowIdMode(QtApplication& app, QtSystem& system, QtFrontEnd& front, const ExtraMode& mode);

} // namespace veska
