// Process-wide services of the system the saver runs on: the single-instance
// lock, the system's optional libraries, URLs, message boxes, the program's
// path and the folders for its files.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace veska {

// Proof that this process is the only one running under a name. The system
// releases it when the process ends, however it ends.
class InstanceLock {
public:
    virtual ~InstanceLock() = default;
};

// An entry point looked up in a library. Callers cast it back to its type.
using ProcAddress = void (*)();

// A library loaded at run time; unloaded when destroyed.
class OptionalLibrary {
public:
    virtual ~OptionalLibrary() = default;
    // Null when the library has no such entry.
    virtual ProcAddress Lookup(const std::string& entry) = 0;
};

// The folders a system offers beyond the executable's own.
struct UserFolders {
    // Where the user's own files go; empty when the system names none.
    std::filesystem::path Config;
    // Read-only data, in the order they are searched after the executable's
    // folder.
    std::vector<std::filesystem::path> Data;
};

// Process-wide services of the system.
class System {
public:
    virtual ~System() = default;
    // Null when another process holds the lock of that name.
    virtual std::unique_ptr<InstanceLock> LockInstance(const std::string& name) = 0;
    // Loads one of the system's own libraries by file name, only from the
    // system's library folder, never from the program's folder or the
    // current one. Null when it is not there.
    virtual std::unique_ptr<OptionalLibrary> LoadSystemLibrary(const std::string& fileName) = 0;
    virtual void OpenUrl(const std::string& url) = 0;
    // A modal message with an OK button. Lines are separated by CR, LF or
    // both. The text is UTF-8.
    virtual void ShowMessage(const std::string& text) = 0;
    // The running program's full path.
    virtual std::string ExecutablePath() = 0;
    // The user's and the system's folders for Veska's files.
    virtual UserFolders Folders() = 0;
};

} // namespace veska
