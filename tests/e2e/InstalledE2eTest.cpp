// veska installed where its user cannot write, run as that user (nobody):
// it draws, keeps its settings in the user's folder and writes nothing
// beside itself; with no writable place at all it still draws and says so
// once.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <pwd.h>
#include <unistd.h>

#include "Harness.h"

namespace veska::e2e {
namespace {

namespace fs = std::filesystem;

constexpr auto kStart = 10s;
constexpr const char* kCannotStore = "veska: the settings cannot be stored (";

// Every file under `folder` with its last write time.
std::map<fs::path, fs::file_time_type> Snapshot(const fs::path& folder) {
    std::map<fs::path, fs::file_time_type> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files[entry.path()] = entry.last_write_time();
    return files;
}

std::size_t Occurrences(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

class InstalledE2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        const passwd* nobody = ::getpwnam("nobody");
        if (::geteuid() != 0 || nobody == nullptr)
            GTEST_SKIP() << "needs root to run the saver as nobody";
        uid_ = nobody->pw_uid;
        gid_ = nobody->pw_gid;
        // The install: root's, read-only to everyone else.
        prefix_ = session.Folder().parent_path() / "prefix";
        fs::create_directories(prefix_ / "bin");
        fs::create_directories(prefix_ / "share" / "veska");
        fs::copy_file(session.Folder() / "veska", prefix_ / "bin" / "veska");
        for (const char* name : {"veska.fon", "veska.pms"})
            fs::copy_file(session.Folder() / name, prefix_ / "share" / "veska" / name);
        // The user's own: a home and a runtime folder for the lock.
        home_ = session.Folder().parent_path() / "home";
        fs::create_directories(home_ / "runtime");
        fs::permissions(home_ / "runtime", fs::perms::owner_all);
        for (const fs::path& p : {home_, home_ / "runtime"})
            ASSERT_EQ(::chown(p.c_str(), uid_, gid_), 0);
        fs::permissions(session.Folder().parent_path(),
                        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
        before_ = Snapshot(prefix_);
    }

    // veska from the install, as nobody. `home` empty: no writable place.
    std::unique_ptr<Process> Start(const std::vector<std::string>& args, bool withHome = true) {
        std::vector<std::string> argv = {"setpriv", "--reuid=nobody", "--regid=nogroup",
                                         "--clear-groups", (prefix_ / "bin" / "veska").string()};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<std::string> env;
        for (const std::string& e : session.Env())
            if (!e.starts_with("XDG_RUNTIME_DIR=")) env.push_back(e);
        env.push_back("XDG_RUNTIME_DIR=" + (home_ / "runtime").string());
        env.push_back("XDG_DATA_DIRS=" + (prefix_ / "share").string());
        env.push_back("XDG_DATA_HOME=");
        if (withHome) {
            env.push_back("HOME=" + home_.string());
            env.push_back("XDG_CONFIG_HOME=" + (home_ / "config").string());
        } else {
            env.push_back("HOME=/nonexistent");
            env.push_back("XDG_CONFIG_HOME=");
        }
        return std::make_unique<Process>(Process::Options{argv, env, home_, false},
                                         session.Folder().parent_path());
    }

    bool WaitForPage() {
        return WaitUntil(
            [&] {
                const QImage shot = session.Screenshot();
                return CountColor(shot, FastSettings().GroundColor) * 2 >
                       std::int64_t{shot.width()} * shot.height();
            },
            kStart, 100ms);
    }

    fs::path UserSettings() const { return home_ / "config" / "veska" / "veska.cfg"; }

    void TearDown() override {
        if (!prefix_.empty()) {
            EXPECT_EQ(Snapshot(prefix_), before_) << "written under the prefix";
        }
    }

    Session session;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
    fs::path prefix_;
    fs::path home_;
    std::map<fs::path, fs::file_time_type> before_;
};

TEST_F(InstalledE2eTest, RenderDrawsAndKeepsItsSettingsInTheUsersFolder) {
    const fs::path png = home_ / "page.png";
    auto render = Start({"--render", png.string(), "--size", "400x300"});
    ASSERT_EQ(render->Wait(kStart), 0) << render->Stderr();
    const QImage page =
        QImage(QString::fromStdString(png.string())).convertToFormat(QImage::Format_RGB32);
    // The install's font and poems, the saver's own default colours.
    EXPECT_GT(CountNearColor(page, TSaverSettings{}.FontColor, 48), 100);
    EXPECT_EQ(fs::file_size(UserSettings()), 68u);
    EXPECT_EQ(render->Stderr(), "");
}

TEST_F(InstalledE2eTest, FullScreenDrawsAndStoresThePoemNumberInTheUsersFolder) {
    fs::create_directories(UserSettings().parent_path());
    {
        const SettingsBytes bytes = EncodeSettings(FastSettings());
        std::ofstream(UserSettings(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    for (const fs::path& p : {home_ / "config", home_ / "config" / "veska", UserSettings()})
        ASSERT_EQ(::chown(p.c_str(), uid_, gid_), 0);
    auto saver = Start({"/s"});
    ASSERT_TRUE(WaitForPage()) << saver->Stderr();
    saver->Signal(SIGTERM);
    EXPECT_EQ(saver->Wait(1s), 0) << saver->Stderr();
    std::ifstream cfg(UserSettings(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(cfg)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 68u);
    std::int32_t stored = -1;
    std::memcpy(&stored, bytes.data() + 48, 4);
    EXPECT_EQ(stored, 0);
    EXPECT_EQ(saver->Stderr(), "");
}

TEST_F(InstalledE2eTest, WithNoWritablePlaceItDrawsAndSaysSoOnce) {
    auto saver = Start({"--window"}, /*withHome=*/false);
    ASSERT_TRUE(WaitUntil(
        [&] {
            const QImage shot = session.Screenshot();
            return CountColor(shot, TSaverSettings{}.GroundColor) > 100000;
        },
        kStart, 100ms))
        << saver->Stderr();
    saver->Signal(SIGTERM);
    EXPECT_EQ(saver->Wait(1s), 0);
    EXPECT_EQ(Occurrences(saver->Stderr(), kCannotStore), 1u) << saver->Stderr();

    const fs::path png = home_ / "page.png";
    auto render = Start({"--render", png.string(), "--size", "400x300"}, /*withHome=*/false);
    EXPECT_EQ(render->Wait(kStart), 0) << render->Stderr();
    EXPECT_TRUE(fs::exists(png));
    EXPECT_EQ(Occurrences(render->Stderr(), kCannotStore), 1u) << render->Stderr();
}

} // namespace
} // namespace veska::e2e
