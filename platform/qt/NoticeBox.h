// Notices of the portable code (base/Notice.h) in the Linux front end's
// windowed modes: a message box, and the same line on stderr for a log.
#pragma once

namespace veska {

// Call once a QApplication exists. Modes without windows of their own
// (offscreen pages, XScreenSaver's) keep the default, stderr alone.
void InstallNoticeBoxes();

} // namespace veska
