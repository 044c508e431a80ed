#include "platform/linux/SystemLibrary.h"

#include <dlfcn.h>
#include <sys/stat.h>

namespace veska {

namespace {

class DlLibrary : public OptionalLibrary {
public:
    explicit DlLibrary(void* handle) : handle_(handle) {}
    ~DlLibrary() override { ::dlclose(handle_); }
    DlLibrary(const DlLibrary&) = delete;
    DlLibrary& operator=(const DlLibrary&) = delete;

    ProcAddress Lookup(const std::string& entry) override {
        void* symbol = ::dlsym(handle_, entry.c_str());
        // POSIX guarantees that dlsym's object pointer converts to a
        // function pointer.
        return reinterpret_cast<ProcAddress>(symbol);
    }

private:
    void* handle_;
};

} // namespace

const std::vector<std::string>& SystemLibraryFolders() {
    static const std::vector<std::string> folders = {
#if defined(__x86_64__)
        "/usr/lib/x86_64-linux-gnu",
        "/lib/x86_64-linux-gnu",
#elif defined(__aarch64__)
        "/usr/lib/aarch64-linux-gnu",
        "/lib/aarch64-linux-gnu",
#endif
        "/usr/lib",
        "/lib",
    };
    return folders;
}

std::unique_ptr<OptionalLibrary> LoadLibraryFromSystemFolders(const std::string& fileName) {
    if (fileName.empty() || fileName.find('/') != std::string::npos || fileName == "." ||
        fileName == "..") {
        return nullptr;
    }
    for (const std::string& folder : SystemLibraryFolders()) {
        const std::string path = folder + "/" + fileName;
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        // A path with a slash makes dlopen load exactly that file.
        if (void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            return std::make_unique<DlLibrary>(handle);
        }
        return nullptr;
    }
    return nullptr;
}

} // namespace veska
