#include "base/RegularFile.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace veska {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

struct RefusalCase {
    const char* name;
    // Makes the thing to read at the path; false when this system cannot.
    std::function<bool(const fs::path&)> make;
    std::uint64_t limit;
    std::optional<FileRefusal> refusal; // none: read
    const char* reason;                 // in the message after the file's name
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class RegularFileTest : public ::testing::TestWithParam<RefusalCase> {
protected:
    test::TempFolder folder{"regular"};
};

TEST_P(RegularFileTest, ReadsOnlyARegularFileWithinItsBound) {
    const RefusalCase& c = GetParam();
    const fs::path path = folder / "target";
    if (!c.make(path)) GTEST_SKIP() << "this system cannot make " << c.name;
    if (!c.refusal) {
        const FileBytes read = ReadRegularFile(path, c.limit);
        EXPECT_FALSE(read.readError);
        EXPECT_EQ(read.bytes, std::string(read.bytes.size(), 'x'));
        EXPECT_EQ(read.bytes.size(), c.limit);
        return;
    }
    try {
        ReadRegularFile(path, c.limit, "the test file");
        ADD_FAILURE() << c.name << " was read";
    } catch (const EFileRefused& e) {
        const std::string message = e.what();
        EXPECT_EQ(e.Why(), *c.refusal) << message;
        EXPECT_EQ(message.rfind("Cannot read the test file \"", 0), 0u) << message;
        EXPECT_NE(message.find(path.filename().string()), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
}

const auto kFile = [](std::size_t size) {
    return [size](const fs::path& p) {
        Write(p, std::string(size, 'x'));
        return true;
    };
};

const RefusalCase kCases[] = {
    {"a file at its bound", kFile(100), 100, std::nullopt, ""},
    {"an empty file", kFile(0), 0, std::nullopt, ""},
    {"a file one byte over", kFile(101), 100, FileRefusal::TooLarge, "larger than 100 bytes"},
    {"a file over a round bound", kFile(1025), 1024, FileRefusal::TooLarge, "larger than 1 KiB"},
    {"nothing", [](const fs::path&) { return true; }, 100, FileRefusal::Missing, ""},
    {"a folder", [](const fs::path& p) { return fs::create_directory(p); }, 100,
     FileRefusal::NotRegular, "not a regular file (a folder)"},
#ifndef _WIN32
    // Each would keep a plain open or read waiting, or never end.
    {"a FIFO", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; }, 100,
     FileRefusal::NotRegular, "not a regular file (a FIFO)"},
    {"a link to /dev/zero",
     [](const fs::path& p) { return ::symlink("/dev/zero", p.c_str()) == 0; }, kMostDataFileBytes,
     FileRefusal::NotRegular, "not a regular file (a device)"},
    {"a link to a FIFO",
     [](const fs::path& p) {
         const fs::path fifo = p.parent_path() / "fifo";
         return ::mkfifo(fifo.c_str(), 0600) == 0 && ::symlink("fifo", p.c_str()) == 0;
     },
     100, FileRefusal::NotRegular, "(a FIFO)"},
    {"a socket",
     [](const fs::path& p) {
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         if (fd < 0 || p.native().size() >= sizeof address.sun_path) return false;
         std::copy(p.native().begin(), p.native().end(), address.sun_path);
         const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
         ::close(fd);
         return bound;
     },
     100, FileRefusal::NotRegular, "not a regular file (a socket)"},
    {"a link to a file",
     [](const fs::path& p) {
         Write(p.parent_path() / "real", std::string(10, 'x'));
         return ::symlink("real", p.c_str()) == 0;
     },
     10, std::nullopt, ""},
#endif
};

INSTANTIATE_TEST_SUITE_P(Cases, RegularFileTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST(RegularFile, AFileThatGrowsPastItsBoundWhileReadIsRefused) {
    // A file whose size says nothing of its content: the kernel's own
    // regular files report 0 bytes and read as many as they hold.
    const fs::path status = "/proc/self/status";
    std::error_code ec;
    if (!fs::is_regular_file(status, ec) || fs::file_size(status, ec) != 0)
        GTEST_SKIP() << "no file here reports a size below its content";
    try {
        ReadRegularFile(status, 16);
        ADD_FAILURE() << "read past the bound";
    } catch (const EFileRefused& e) {
        EXPECT_EQ(e.Why(), FileRefusal::TooLarge);
    }
    EXPECT_GT(ReadRegularFile(status, kMostRecordFileBytes).bytes.size(), 16u);
}

TEST(RegularFile, OpensForUpdateWithoutChangingAByte) {
    test::TempFolder folder{"regular"};
    const fs::path path = folder / "f";
    Write(path, "abcdef");
    {
        RegularFile file(path, FileAccess::ReadWrite, 100);
        EXPECT_EQ(file.Size(), 6u);
        ASSERT_EQ(std::fseek(file.Stream(), 2, SEEK_SET), 0);
        ASSERT_EQ(std::fwrite("XY", 1, 2, file.Stream()), 2u);
        EXPECT_TRUE(file.Close());
    }
    EXPECT_EQ(ReadRegularFile(path, 100).bytes, "abXYef");
}

TEST(RegularFile, AFileThatMayNotBeWrittenIsRefusedForUpdateButRead) {
    test::TempFolder folder{"regular"};
    const fs::path path = folder / "f";
    Write(path, "kept");
    fs::permissions(path, fs::perms::owner_read);
    const bool ignored = std::ofstream(path, std::ios::app).is_open();
    if (!ignored) {
        try {
            RegularFile file(path, FileAccess::ReadWrite, 100);
            ADD_FAILURE() << "opened for writing";
        } catch (const EFileRefused& e) {
            EXPECT_EQ(e.Why(), FileRefusal::CannotOpen);
            EXPECT_NE(e.ErrorNumber(), 0);
        }
        EXPECT_EQ(ReadRegularFile(path, 100).bytes, "kept");
    }
    fs::permissions(path, fs::perms::owner_all);
    if (ignored) GTEST_SKIP() << "this process writes files whatever their permissions";
}

} // namespace
} // namespace veska
