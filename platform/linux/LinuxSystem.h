// Process-wide services on Linux with Qt.
#pragma once

#include "ports/System.h"

namespace veska {

class LinuxSystem : public System {
public:
    std::unique_ptr<InstanceLock> LockInstance(const std::string& name) override;
    std::unique_ptr<OptionalLibrary> LoadSystemLibrary(const std::string& fileName) override;
    void OpenUrl(const std::string& url) override;
    // Prints the message on stderr and, when the program has a display,
    // shows it in a message box.
    void ShowMessage(const std::string& text) override;
    std::string ExecutablePath() override;
    // The freedesktop.org base directories.
    UserFolders Folders() override;
};

// CR, CR LF and LF all end a line; the result uses LF only.
std::string UnixLineEnds(const std::string& text);

} // namespace veska
