// The optional password services of old Windows systems, bound at run time:
// the check that may refuse to let the full-screen run end, and the dialog
// that changes the password. Where the libraries or their entries are missing
// (every system since Windows NT, and Linux), both stay null and the saver
// simply runs without them.
#pragma once

#include <cstdint>
#include <memory>

#include "ports/Screen.h"
#include "ports/System.h"

namespace veska {

// The window handle is passed as the system's pointer-sized handle.
using VerifyScreenSavePwdProc = std::int32_t (*)(void* window);
using PwdChangePasswordAProc = std::uint32_t (*)(const char* keyName, void* window,
                                                 std::uint32_t reserved1, std::uint32_t reserved2);

inline constexpr const char* kPasswordLibrary = "password.cpl";
inline constexpr const char* kMprLibrary = "MPR.dll";

class PasswordHooks {
public:
    // Tries both libraries, whichever the mode needs, and looks up their
    // entries. Loads only from the system's own library folder.
    void LoadPasswordHooks(System& system);
    // Unloads both libraries and forgets their entries.
    void FreePasswordHooks();

    VerifyScreenSavePwdProc VerifyScreenSavePwd = nullptr;
    PwdChangePasswordAProc PwdChangePasswordA = nullptr;

private:
    std::unique_ptr<OptionalLibrary> passwordLibrary_;
    std::unique_ptr<OptionalLibrary> mprLibrary_;
};

// The hooks of one mode: loaded when the mode starts and freed when it
// returns, however it returns.
class PasswordHooksScope {
public:
    PasswordHooksScope(PasswordHooks& hooks, System& system) : hooks_(hooks) {
        hooks_.LoadPasswordHooks(system);
    }
    ~PasswordHooksScope() { hooks_.FreePasswordHooks(); }
    PasswordHooksScope(const PasswordHooksScope&) = delete;
    PasswordHooksScope& operator=(const PasswordHooksScope&) = delete;

private:
    PasswordHooks& hooks_;
};

// A handle as the password services take it.
inline void* WindowPointer(NativeHandle handle) {
    return reinterpret_cast<void*>(handle);
}

} // namespace veska
