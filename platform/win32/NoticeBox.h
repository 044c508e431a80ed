// Notices of the portable code (base/Notice.h) as the system's message box.
#pragma once

namespace veska::win32 {

// Every mode with windows shows notices in a box; --render keeps stderr.
void InstallNoticeBoxes();

} // namespace veska::win32
