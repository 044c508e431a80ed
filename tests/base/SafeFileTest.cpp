#include "base/SafeFile.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace veska {
namespace {

namespace fs = std::filesystem;

class SafeFileTest : public ::testing::Test {
protected:
    ~SafeFileTest() override { SetSafeWriteFault({}); }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void Write(const fs::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    }
    std::vector<std::string> Names() const { return folder.Names(); }

    test::TempFolder folder{"safefile"};
    fs::path dir = folder.Path();
};

TEST_F(SafeFileTest, CreatesOrReplacesTheWholeFile) {
    fs::path file = dir / "f.bin";
    const std::string bytes("a\0b\r\n\x1A", 6);
    WriteFileSafely(file, bytes);
    EXPECT_EQ(Read(file), bytes);
    Write(file, std::string(1000, 'x'));
    WriteFileSafely(file, "short");
    EXPECT_EQ(Read(file), "short");
    WriteFileSafely(file, "");
    EXPECT_EQ(Read(file), "");
    EXPECT_EQ(Names(), std::vector<std::string>{"f.bin"});
}

TEST_F(SafeFileTest, FailureAtEveryStepLeavesTheOldFileAndNoTemporary) {
    fs::path file = dir / "f.bin";
    const std::string old(5000, 'o');
    const std::string fresh(7000, 'n');
    for (int s = 0; s <= static_cast<int>(kLastSafeWriteStep); ++s) {
        auto step = static_cast<SafeWriteStep>(s);
        Write(file, old);
        SetSafeWriteFault([step](SafeWriteStep at) { return at == step; });
        bool createError = false;
        try {
            WriteFileSafely(file, fresh);
            ADD_FAILURE() << "step " << s << " did not fail";
        } catch (const ECreateFileError& e) {
            createError = true;
            EXPECT_NE(std::string(e.what()).find("f.bin"), std::string::npos) << e.what();
        } catch (const EInOutError& e) {
            EXPECT_NE(std::string(e.what()).find("f.bin"), std::string::npos) << e.what();
        }
        SetSafeWriteFault({});
        bool expectCreate = step == SafeWriteStep::CheckTarget || step == SafeWriteStep::CreateTemp;
        EXPECT_EQ(createError, expectCreate) << "step " << s;
        EXPECT_EQ(Read(file), old) << "step " << s;
        EXPECT_EQ(Names(), std::vector<std::string>{"f.bin"}) << "step " << s;
    }
    // A failure where no file existed leaves none.
    fs::remove(file);
    SetSafeWriteFault([](SafeWriteStep at) { return at == SafeWriteStep::Rename; });
    EXPECT_THROW(WriteFileSafely(file, fresh), EInOutError);
    EXPECT_TRUE(Names().empty());
}

TEST_F(SafeFileTest, FollowsASymbolicLinkToTheFileItNames) {
    fs::path real = dir / "real.bin";
    fs::path link = dir / "link.bin";
    Write(real, "old");
    std::error_code ec;
    fs::create_symlink("real.bin", link, ec);
    if (ec) GTEST_SKIP() << "no symbolic links here: " << ec.message();
    WriteFileSafely(link, "new");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Read(real), "new");
}

TEST_F(SafeFileTest, KeepsTheOldFilesPermissions) {
    fs::path file = dir / "f.bin";
    Write(file, "old");
    auto perms = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(file, perms);
    // Windows keeps only a read-only flag, which a write never meets.
    auto before = fs::status(file).permissions();
    WriteFileSafely(file, "new");
    EXPECT_EQ(fs::status(file).permissions(), before);
}

TEST_F(SafeFileTest, RefusesATargetThatMayNotBeWritten) {
    fs::path file = dir / "f.bin";
    Write(file, "old");
    fs::permissions(file, fs::perms::owner_read);
    bool ignored = std::ofstream(file, std::ios::app).is_open();
    if (!ignored) {
        EXPECT_THROW(WriteFileSafely(file, "new"), ECreateFileError);
    }
    EXPECT_EQ(Read(file), "old");
    fs::permissions(file, fs::perms::owner_all);
    if (ignored) GTEST_SKIP() << "this process writes files whatever their permissions";
}

TEST_F(SafeFileTest, ADirectoryIsNoTarget) {
    fs::create_directory(dir / "d");
    EXPECT_THROW(WriteFileSafely(dir / "d", "x"), ECreateFileError);
    EXPECT_TRUE(fs::is_directory(dir / "d"));
}

} // namespace
} // namespace veska
