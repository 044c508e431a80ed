#include "host/PasswordHooks.h"

namespace veska {

void PasswordHooks::LoadPasswordHooks(System& system) {
    passwordLibrary_ = system.LoadSystemLibrary(kPasswordLibrary);
    mprLibrary_ = system.LoadSystemLibrary(kMprLibrary);
    if (passwordLibrary_) {
        VerifyScreenSavePwd = reinterpret_cast<VerifyScreenSavePwdProc>(
            passwordLibrary_->Lookup("VerifyScreenSavePwd"));
    }
    if (mprLibrary_) {
        PwdChangePasswordA =
            reinterpret_cast<PwdChangePasswordAProc>(mprLibrary_->Lookup("PwdChangePasswordA"));
    }
}

void PasswordHooks::FreePasswordHooks() {
    // The entries die with their libraries; cleared so that nothing can
    // reach unloaded code.
    VerifyScreenSavePwd = nullptr;
    PwdChangePasswordA = nullptr;
    passwordLibrary_.reset();
    mprLibrary_.reset();
}

} // namespace veska
