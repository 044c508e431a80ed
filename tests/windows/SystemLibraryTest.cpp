#include "platform/win32/SystemLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace veska::win32 {
namespace {

namespace fs = std::filesystem;

fs::path ModulePath(HMODULE module) {
    wchar_t buffer[MAX_PATH * 4];
    DWORD n = GetModuleFileNameW(module, buffer, MAX_PATH * 4);
    return fs::path(std::wstring(buffer, n));
}

fs::path SystemFolder() {
    wchar_t buffer[MAX_PATH];
    UINT n = GetSystemDirectoryW(buffer, MAX_PATH);
    return fs::path(std::wstring(buffer, n));
}

bool SameFolder(const fs::path& a, const fs::path& b) {
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// Plants a library under the system library's name in the program's folder,
// the first place a bare-name load searches, and makes that folder current.
class PlantedLibrary : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        folder_ = ModulePath(nullptr).parent_path();
        planted_ = folder_ / GetParam();
        fs::copy_file(folder_ / "planted_hooks.dll", planted_,
                      fs::copy_options::overwrite_existing);
        SetCurrentDirectoryW(folder_.c_str());
    }
    void TearDown() override { fs::remove(planted_); }

    fs::path folder_, planted_;
};

TEST_P(PlantedLibrary, SystemLibraryComesOnlyFromTheSystemFolder) {
    SystemLibrary library(GetParam());
    if (library.Loaded()) {
        EXPECT_TRUE(SameFolder(ModulePath(library.Module()).parent_path(), SystemFolder()))
            << ModulePath(library.Module()).string();
        EXPECT_EQ(library.Entry<int (*)()>("PlantedMarker"), nullptr);
    } else {
        EXPECT_EQ(library.Entry<int (*)()>("PlantedMarker"), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(PasswordHooks, PlantedLibrary,
                         ::testing::Values("password.cpl", "MPR.dll"));

using PlantedPasswordCpl = PlantedLibrary;

// The fault the system-folder rule prevents: with no password.cpl of the
// system's own, a bare-name load takes the planted file beside the program.
TEST_P(PlantedPasswordCpl, IsWithinReachOfABareNameLoad) {
    HMODULE module = LoadLibraryA(GetParam());
    ASSERT_NE(module, nullptr);
    EXPECT_NE(GetProcAddress(module, "PlantedMarker"), nullptr);
    FreeLibrary(module);
}

INSTANTIATE_TEST_SUITE_P(PasswordHooks, PlantedPasswordCpl, ::testing::Values("password.cpl"));

TEST(SystemLibrary, FindsEntryPointsOfARealSystemLibrary) {
    SystemLibrary library("kernel32.dll");
    ASSERT_TRUE(library.Loaded());
    auto tick = library.Entry<DWORD(WINAPI*)()>("GetTickCount");
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(library.Entry<void (*)()>("NoSuchEntryPoint"), nullptr);
    SystemLibrary missing("veska-no-such-library.dll");
    EXPECT_FALSE(missing.Loaded());
    EXPECT_EQ(missing.Entry<void (*)()>("Anything"), nullptr);
}

} // namespace
} // namespace veska::win32
