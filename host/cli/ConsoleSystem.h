// The system of a run that must not open a window of its own (offscreen
// rendering, XScreenSaver's hack modes): messages go to stderr as one line
// instead of into a box that nobody may be there to close, and the run can
// tell afterwards whether it had anything to report.
#pragma once

#include "ports/System.h"

namespace veska {

class ConsoleSystem : public System {
public:
    explicit ConsoleSystem(System& inner) : inner_(inner) {}
    std::unique_ptr<InstanceLock> LockInstance(const std::string& name) override {
        return inner_.LockInstance(name);
    }
    std::unique_ptr<OptionalLibrary> LoadSystemLibrary(const std::string& fileName) override {
        return inner_.LoadSystemLibrary(fileName);
    }
    void OpenUrl(const std::string& url) override { inner_.OpenUrl(url); }
    // "veska: " and the text on one line.
    void ShowMessage(const std::string& text) override;
    std::string ExecutablePath() override { return inner_.ExecutablePath(); }
    UserFolders Folders() override { return inner_.Folders(); }

    // A message was written.
    bool Told() const { return told_; }

private:
    System& inner_;
    bool told_ = false;
};

} // namespace veska
