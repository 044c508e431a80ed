// Process-wide services of Windows: the instance mutex, the system's own
// libraries, links, message boxes and the program's path.
#pragma once

#include "ports/System.h"

#include <string>

namespace veska::win32 {

class Win32System final : public System {
public:
    std::unique_ptr<InstanceLock> LockInstance(const std::string& name) override;
    std::unique_ptr<OptionalLibrary> LoadSystemLibrary(const std::string& fileName) override;
    void OpenUrl(const std::string& url) override;
    void ShowMessage(const std::string& text) override;
    std::string ExecutablePath() override;
    UserFolders Folders() override;

    // The caption of message boxes, as the application's title.
    void SetTitle(const std::string& title) { title_ = title; }
    const std::string& Title() const { return title_; }

private:
    std::string title_ = "Veska";
};

} // namespace veska::win32
