// An optional library of the system, bound at run time. It is looked for in
// the system folder only: loading by bare name would search the program's own
// folder first, where a planted DLL would then run as the user.
#pragma once

#include "platform/win32/Win32.h"

namespace veska::win32 {

class SystemLibrary {
public:
    explicit SystemLibrary(const char* fileName);
    ~SystemLibrary();
    SystemLibrary(const SystemLibrary&) = delete;
    SystemLibrary& operator=(const SystemLibrary&) = delete;

    bool Loaded() const { return module_ != nullptr; }
    HMODULE Module() const { return module_; }

    // The entry point `name` as a function of type Fn, or null.
    template <typename Fn> Fn Entry(const char* name) const {
        if (!module_) return nullptr;
        // Through void(*)(): the one function pointer type every other may be cast from.
        return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(module_, name)));
    }

private:
    HMODULE module_;
};

} // namespace veska::win32
