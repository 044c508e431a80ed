// Binding the optional password services: both libraries are asked for by
// name from the system, their entries looked up, and everything dropped on
// free.
#include <gtest/gtest.h>

#include "HostFakes.h"
#include "host/PasswordHooks.h"

namespace veska::test {
namespace {

std::int32_t Verify(void*) {
    return 1;
}
std::uint32_t Change(const char*, void*, std::uint32_t, std::uint32_t) {
    return 0;
}

TEST(PasswordHooksTest, BothLibrariesAreTriedFromTheSystemWhateverIsMissing) {
    FakeSystem system;
    PasswordHooks hooks;
    hooks.LoadPasswordHooks(system);
    EXPECT_EQ(system.loadedNames, (std::vector<std::string>{"password.cpl", "MPR.dll"}));
    EXPECT_EQ(hooks.VerifyScreenSavePwd, nullptr);
    EXPECT_EQ(hooks.PwdChangePasswordA, nullptr);
}

TEST(PasswordHooksTest, EntriesAreFoundByTheirNamesAndDroppedOnFree) {
    FakeSystem system;
    system.libraries["password.cpl"] = {
        {"VerifyScreenSavePwd", reinterpret_cast<ProcAddress>(&Verify)}};
    system.libraries["MPR.dll"] = {{"PwdChangePasswordA", reinterpret_cast<ProcAddress>(&Change)}};
    PasswordHooks hooks;
    hooks.LoadPasswordHooks(system);
    EXPECT_EQ(hooks.VerifyScreenSavePwd, &Verify);
    EXPECT_EQ(hooks.PwdChangePasswordA, &Change);
    EXPECT_EQ(system.unloads, 0);
    hooks.FreePasswordHooks();
    EXPECT_EQ(system.unloads, 2);
    EXPECT_EQ(hooks.VerifyScreenSavePwd, nullptr);
    EXPECT_EQ(hooks.PwdChangePasswordA, nullptr);
}

TEST(PasswordHooksTest, ALibraryWithoutTheEntryGivesNoHook) {
    FakeSystem system;
    system.libraries["password.cpl"] = {{"SomethingElse", reinterpret_cast<ProcAddress>(&Verify)}};
    PasswordHooks hooks;
    hooks.LoadPasswordHooks(system);
    EXPECT_EQ(hooks.VerifyScreenSavePwd, nullptr);
    hooks.FreePasswordHooks();
    EXPECT_EQ(system.unloads, 1);
}

} // namespace
} // namespace veska::test
