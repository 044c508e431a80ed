#include "platform/win32/NoticeBox.h"

#include "base/Notice.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32.h"

namespace veska::win32 {

void InstallNoticeBoxes() {
    SetNoticeHandler([](const std::string& text, const std::string& caption) {
        MessageBoxW(nullptr, Utf8ToWide(text).c_str(), Utf8ToWide(caption).c_str(),
                    MB_OK | MB_ICONWARNING | MB_TASKMODAL);
    });
}

} // namespace veska::win32
