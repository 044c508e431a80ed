#include "base/SafeFile.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <set>

#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#endif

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

TEST_F(SafeFileTest, TheTemporaryNameIsNeverTheSameTwice) {
    // Seen from inside the write, just before the rename.
    std::vector<std::string> seen;
    SetSafeWriteFault([&](SafeWriteStep step) {
        if (step == SafeWriteStep::Rename)
            for (const std::string& name : Names())
                if (name != "out.png") seen.push_back(name);
        return false;
    });
    for (int i = 0; i < 3; ++i)
        WriteFileSafely(dir / "out.png", "png " + std::to_string(i));
    SetSafeWriteFault({});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()).size(), 3u);
    for (const std::string& name : seen) {
        EXPECT_EQ(name.rfind("out.png.", 0), 0u) << name;
        EXPECT_NE(name, "out.png.tmp");
    }
    EXPECT_EQ(Read(dir / "out.png"), "png 2");
    EXPECT_EQ(Names(), std::vector<std::string>{"out.png"});
}

#ifndef _WIN32
TEST_F(SafeFileTest, ALinkPlantedAtATemporaryNameIsNeverWrittenThrough) {
    // The old fixed name, and a link at it to a file of the user's.
    fs::path victim = dir / "victim";
    Write(victim, "the user's file");
    fs::create_symlink(victim, dir / "out.png.tmp");
    WriteFileSafely(dir / "out.png", "picture");
    EXPECT_EQ(Read(victim), "the user's file");
    EXPECT_TRUE(fs::is_symlink(dir / "out.png.tmp"));
    EXPECT_EQ(Read(dir / "out.png"), "picture");
}

TEST_F(SafeFileTest, ANewFileGetsTheUsualPermissions) {
    const mode_t mask = ::umask(022);
    WriteFileSafely(dir / "new", "x");
    ::umask(mask);
    EXPECT_EQ(fs::status(dir / "new").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}
#endif

TEST_F(SafeFileTest, ALinkAnotherUserPlantedInASharedFolderIsRefused) {
#ifdef _WIN32
    GTEST_SKIP() << "no folder here keeps its users' names apart by a sticky bit";
#else
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make a link that another user owns";
    // A folder like /tmp: everyone may write it, the sticky bit keeps each
    // user's names their own.
    const fs::path shared = dir / "shared";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    const fs::path victim = dir / "victim";
    Write(victim, "the user's file");
    const fs::path planted = shared / "out.png";
    fs::create_symlink(victim, planted);
    ASSERT_EQ(::lchown(planted.c_str(), 65534, 65534), 0);
    try {
        WriteFileSafely(planted, "picture");
        ADD_FAILURE() << "wrote through a planted link";
    } catch (const ETargetRefused& e) {
        EXPECT_NE(std::string(e.what()).find("another user"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Read(victim), "the user's file");
    // The user's own link there is followed.
    ASSERT_EQ(::lchown(planted.c_str(), 0, 0), 0);
    WriteFileSafely(planted, "picture");
    EXPECT_EQ(Read(victim), "picture");
    EXPECT_TRUE(fs::is_symlink(planted));
#endif
}

struct RefusedTarget {
    const char* name;
    const char* file; // the target's name in the test's folder
    // Makes the target at the path; false when this system cannot.
    std::function<bool(const fs::path&)> make;
    const char* reason; // in the message after the target's name
};

void PrintTo(const RefusedTarget& c, std::ostream* os) {
    *os << c.name;
}

class RefusedTargetTest : public ::testing::TestWithParam<RefusedTarget> {
protected:
    ~RefusedTargetTest() override { SetSafeWriteFault({}); }
    test::TempFolder folder{"refused"};
};

TEST_P(RefusedTargetTest, IsLeftAsItWasAndNamedInTheRefusal) {
    const RefusedTarget& c = GetParam();
    const fs::path target = folder / c.file;
    ASSERT_TRUE(c.make(target)) << c.name;
    std::error_code ec;
    const fs::file_type before = fs::symlink_status(target, ec).type();
    const std::vector<std::string> names = folder.Names();
    for (const bool onlyCheck : {true, false}) {
        try {
            if (onlyCheck)
                CheckWriteTarget(target);
            else
                WriteFileSafely(target, "new content");
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const ETargetRefused& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.file), std::string::npos) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
        EXPECT_EQ(fs::symlink_status(target, ec).type(), before) << c.name;
        EXPECT_EQ(folder.Names(), names) << c.name;
    }
}

const RefusedTarget kRefusedTargets[] = {
    {"a folder", "target", [](const fs::path& p) { return fs::create_directory(p); }, "(a folder)"},
#ifdef _WIN32
    // The system's device names are devices in every folder.
    {"NUL", "NUL", [](const fs::path&) { return true; }, "a device"},
#else
    {"a FIFO", "target", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; },
     "(a FIFO)"},
    {"a device", "target",
     [](const fs::path& p) {
         // A node of its own where that may be made, so that a fault here
         // could only ever replace the copy.
         if (::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) return true;
         return ::symlink("/dev/null", p.c_str()) == 0;
     },
     "a device"},
    {"a socket", "target",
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
     "(a socket)"},
    {"a link to nothing", "target",
     [](const fs::path& p) { return ::symlink("gone", p.c_str()) == 0; },
     "a symbolic link that names no file"},
    {"a link to a folder", "target",
     [](const fs::path& p) {
         return fs::create_directory(p.parent_path() / "d") && ::symlink("d", p.c_str()) == 0;
     },
     "(a symbolic link to a folder)"},
    {"a link to a FIFO", "target",
     [](const fs::path& p) {
         const fs::path fifo = p.parent_path() / "fifo";
         return ::mkfifo(fifo.c_str(), 0600) == 0 && ::symlink("fifo", p.c_str()) == 0;
     },
     "(a symbolic link to a FIFO)"},
#endif
};

INSTANTIATE_TEST_SUITE_P(Cases, RefusedTargetTest, ::testing::ValuesIn(kRefusedTargets),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

} // namespace
} // namespace veska
