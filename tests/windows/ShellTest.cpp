#include "platform/win32/Shell.h"

#include <gtest/gtest.h>

#include <fstream>

namespace veska::win32 {
namespace {

namespace fs = std::filesystem;

// Windows may start a saver by its 8.3 name; the files beside it keep their
// long names, so the program's path must be the long one.
TEST(Shell, AShortNameIsTurnedIntoTheLongOne) {
    const fs::path folder = fs::temp_directory_path() / L"Veska Long Folder Name";
    fs::create_directories(folder);
    const fs::path saver = folder / L"veska screen saver.scr";
    std::ofstream(saver).put('x');
    std::wstring shortName(1024, L'\0');
    const DWORD length =
        GetShortPathNameW(saver.c_str(), shortName.data(), static_cast<DWORD>(shortName.size()));
    shortName.resize(length);
    const fs::path back = LongPath(shortName);
    fs::remove_all(folder);
    ASSERT_GT(length, 0u);
    if (fs::path(shortName).filename() == saver.filename())
        GTEST_SKIP() << "this volume gives no 8.3 names";
    EXPECT_EQ(back.filename(), saver.filename());
    EXPECT_EQ(back.parent_path().filename(), folder.filename());
    EXPECT_EQ(LongPath(L"C:\\no such folder\\x.scr"), fs::path(L"C:\\no such folder\\x.scr"));
}

} // namespace
} // namespace veska::win32
