// Kills a process that saves a file in a loop (SIGKILL at random moments) and
// checks after every kill that the file is whole: exactly the old version or
// exactly the new one, never a mix, a truncation or nothing.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "SaveContents.h"
#include "settings/PoemFile.h"
#include "settings/SaverSettings.h"
#include "settings/SettingsFile.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace veska {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string SettingsBytesOf(const TSaverSettings& s) {
    SettingsBytes b = EncodeSettings(s);
    return std::string(b.begin(), b.end());
}

struct Outcome {
    int oldVersion = 0;
    int newVersion = 0;
    int tempLeft = 0; // kills that came between a temporary file's creation and its rename
};

class KillDuringSave : public ::testing::Test {
protected:
    // Starts the save loop on `file`, kills it after a random delay, and
    // checks the file against the two versions; `kills` times. `saveOnce`
    // makes one save in this process: its time sets the range of the delays,
    // so that kills fall before, inside and after the first few saves on a
    // fast disk and a slow one alike.
    Outcome KillRepeatedly(const char* mode, const std::string& file, const std::string& version0,
                           const std::string& version1, int kills,
                           const std::function<void(const fs::path&)>& saveOnce) {
        Outcome outcome;
        const fs::path target = folder_ / file;
        WriteAll(target, version0);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 3; ++i)
            saveOnce(target);
        const auto save = std::chrono::duration_cast<std::chrono::microseconds>(
                              std::chrono::steady_clock::now() - start) /
                          3;
        WriteAll(target, version0);
        // On a loaded machine starting the save loop takes far longer than a
        // save; unless the delays cover it, every kill lands before the
        // first save and the test learns nothing.
        const auto longest = std::clamp<std::int64_t>(3 * save.count(), 10000, 500000) +
                             2 * StartupMicroseconds(target) + 5000;
        std::mt19937 random(20240611);
        std::uniform_int_distribution<std::int64_t> delayMicroseconds(0, longest);
        for (int k = 0; k < kills; ++k) {
            std::string helper = ROBUST_SAVE_LOOP;
            std::string modeArg = mode;
            std::string pathArg = target.string();
            char* argv[] = {helper.data(), modeArg.data(), pathArg.data(), nullptr};
            pid_t pid = 0;
            EXPECT_EQ(posix_spawn(&pid, helper.c_str(), nullptr, nullptr, argv, environ), 0);
            std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
            kill(pid, SIGKILL);
            int status = 0;
            EXPECT_EQ(waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
                << "the save loop ended on its own, status " << status;

            const std::string now = ReadAll(target);
            if (now == version0) {
                ++outcome.oldVersion;
            } else if (now == version1) {
                ++outcome.newVersion;
            } else {
                ADD_FAILURE() << mode << ": kill " << k << " left " << now.size()
                              << " bytes that are neither version";
                return outcome;
            }
            // Whatever else is in the folder must be a temporary file of the
            // save, which the kill kept from being renamed.
            bool temp = false;
            for (const auto& entry : fs::directory_iterator(folder_)) {
                const std::string name = entry.path().filename().string();
                if (name == file) continue;
                EXPECT_TRUE(name.starts_with(file + ".") && name.ends_with(".tmp")) << name;
                temp = true;
                fs::remove(entry.path());
            }
            outcome.tempLeft += temp ? 1 : 0;
        }
        std::printf("%s: %d kills within %lld us (one save: %lld us): old version %d, new "
                    "version %d, temporary file left %d\n",
                    mode, kills, static_cast<long long>(longest),
                    static_cast<long long>(save.count()), outcome.oldVersion, outcome.newVersion,
                    outcome.tempLeft);
        return outcome;
    }

    // The longest of three starts of the save loop that end at once.
    static std::int64_t StartupMicroseconds(const fs::path& target) {
        std::int64_t longest = 0;
        for (int i = 0; i < 3; ++i) {
            std::string helper = ROBUST_SAVE_LOOP;
            std::string modeArg = "start";
            std::string pathArg = target.string();
            char* argv[] = {helper.data(), modeArg.data(), pathArg.data(), nullptr};
            const auto start = std::chrono::steady_clock::now();
            pid_t pid = 0;
            EXPECT_EQ(posix_spawn(&pid, helper.c_str(), nullptr, nullptr, argv, environ), 0);
            int status = 0;
            EXPECT_EQ(waitpid(pid, &status, 0), pid);
            longest = std::max<std::int64_t>(longest,
                                             std::chrono::duration_cast<std::chrono::microseconds>(
                                                 std::chrono::steady_clock::now() - start)
                                                 .count());
        }
        return longest;
    }

    test::TempFolder scratch_{"kill"};
    const fs::path& folder_ = scratch_.Path();
};

TEST_F(KillDuringSave, SettingsFileIsAlwaysOneWholeVersion) {
    Outcome o =
        KillRepeatedly("settings", "veska.cfg", SettingsBytesOf(robust::SettingsVersion(0)),
                       SettingsBytesOf(robust::SettingsVersion(1)), 200,
                       [](const fs::path& p) { WriteSettingsFile(p, robust::SettingsVersion(1)); });
    // Both versions turn up, and kills did land inside saves.
    EXPECT_GT(o.oldVersion, 0);
    EXPECT_GT(o.newVersion, 0);
    EXPECT_GT(o.tempLeft, 0);
}

TEST_F(KillDuringSave, CollectionIsAlwaysOneWholeVersion) {
    Outcome o =
        KillRepeatedly("collection", "veska.pms", EncodePoems(robust::CollectionVersion(0)),
                       EncodePoems(robust::CollectionVersion(1)), 200,
                       [](const fs::path& p) { SavePoemList(robust::CollectionVersion(1), p); });
    EXPECT_GT(o.oldVersion, 0);
    EXPECT_GT(o.newVersion, 0);
    EXPECT_GT(o.tempLeft, 0);
}

TEST_F(KillDuringSave, PoemNumberWriteBackIsNeverTorn) {
    TSaverSettings s0 = robust::SettingsVersion(1);
    TSaverSettings s1 = s0;
    s0.PoemNumber = robust::PoemNumberVersion(0);
    s1.PoemNumber = robust::PoemNumberVersion(1);
    Outcome o = KillRepeatedly("poem-number", "veska.cfg", SettingsBytesOf(s0), SettingsBytesOf(s1),
                               100, [&](const fs::path& p) { SavePoemNumber(s1, p, false); });
    EXPECT_GT(o.oldVersion, 0);
    EXPECT_GT(o.newVersion, 0);
}

} // namespace
} // namespace veska
