// The real saver (veska /s under a virtual X server) with files beside it
// that are not what their names promise: a pipe or an endless device as the
// collection or the settings, a poem line of megabytes, a settings record
// longer than its 68 bytes. The saver shows its page, ends on a key as
// promptly as ever, says in one line what it did not read, and leaves every
// such file as it was (the poem number in its field excepted).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <iostream>

#include "Harness.h"

namespace veska::e2e {
namespace {

namespace fs = std::filesystem;

constexpr auto kStart = 10s;
constexpr auto kDrawing = 400ms;
constexpr auto kKeyToExitBound = 1500ms;

bool WindowShown(Session& session, pid_t pid) {
    return RunToEnd({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)},
                    session.Env()) == 0;
}

// Starts /s, waits for its window, draws a while, presses a key: the run must
// end soon with exit 0. Returns its stderr.
std::string RunAndKey(Session& session) {
    auto saver = session.Start({"/s"});
    EXPECT_TRUE(WaitUntil([&] { return WindowShown(session, saver->Pid()); }, kStart, 100ms))
        << "no window; running: " << saver->Running() << "; " << saver->Stderr();
    std::this_thread::sleep_for(kDrawing);
    EXPECT_TRUE(saver->Running()) << "ended by itself: " << saver->Stderr();
    const auto t0 = std::chrono::steady_clock::now();
    session.XDoTool({"key", "a"});
    const std::optional<int> code = saver->Wait(10s);
    const auto took = std::chrono::steady_clock::now() - t0;
    EXPECT_TRUE(code.has_value()) << "still running 10 s after a key";
    if (!code) {
        saver->Signal(SIGKILL);
        saver->Wait(5s);
        return saver->Stderr();
    }
    EXPECT_EQ(*code, 0) << saver->Stderr();
    EXPECT_LE(took, kKeyToExitBound);
    std::cout << "  ended "
              << std::chrono::duration_cast<std::chrono::milliseconds>(took).count()
              << " ms after the key\n";
    return saver->Stderr();
}

struct Hostile {
    const char* name;
    const char* file; // beside the program
    std::function<void(const fs::path&)> make;
    const char* said; // in the saver's stderr, after the file's name
};

TEST(HostileFiles, ThingsThatAreNoFilesBesideTheSaverNeverHoldItUp) {
    Session session;
    fs::copy_file(fs::path(VESKA_BIN_DIR) / "veska.fon", session.Folder() / "veska.fon",
                  fs::copy_options::overwrite_existing);
    session.WriteSettings(FastSettings());
    const fs::path poems = session.Folder() / "veska.pms";
    const std::string collection = [&] {
        std::ifstream in(poems, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    const Hostile cases[] = {
        {"a FIFO as the collection", "veska.pms",
         [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "not a regular file (a FIFO)"},
        {"an endless device as the collection", "veska.pms",
         [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "not a regular file (a device)"},
        {"a FIFO as the settings", "veska.cfg",
         [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "not a regular file (a FIFO)"},
        {"a poem line of 5 MB", "veska.pms",
         [](const fs::path& p) {
             std::ofstream(p, std::ios::binary)
                 << "A long line\r\n"
                 << std::string(5 << 20, 'w') << "\r\n~next part~\r\n";
         },
         "1 line longer than 4096 characters cut there, in poem 1 \"A long line\""},
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = session.Folder() / c.file;
        const std::string settings = [&] {
            const auto bytes = session.SettingsBytes();
            return std::string(bytes.begin(), bytes.end());
        }();
        fs::remove(file);
        c.make(file);
        const fs::file_type type = fs::symlink_status(file).type();
        const std::string err = RunAndKey(session);
        EXPECT_NE(err.find(file.string()), std::string::npos) << err;
        EXPECT_NE(err.find(c.said), std::string::npos) << err;
        EXPECT_EQ(fs::symlink_status(file).type(), type);
        // Back to the session's own files for the next case.
        fs::remove(file);
        if (std::string(c.file) == "veska.pms") {
            std::ofstream(poems, std::ios::binary) << collection;
        } else {
            std::ofstream(file, std::ios::binary) << settings;
        }
    }
}

TEST(HostileFiles, ASettingsRecordLongerThanItsBytesKeepsAllButThePoemNumber) {
    Session session;
    for (const std::size_t extra : {1u, 12u}) {
        SCOPED_TRACE(extra);
        TSaverSettings start = FastSettings();
        start.PoemNumber = 1;
        session.WriteSettings(start);
        std::vector<std::uint8_t> before = session.SettingsBytes();
        before.insert(before.end(), extra, 0x26);
        {
            std::ofstream out(session.Settings(), std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(before.data()),
                      static_cast<std::streamsize>(before.size()));
        }
        RunAndKey(session);
        std::vector<std::uint8_t> after = session.SettingsBytes();
        ASSERT_EQ(after.size(), before.size());
        const std::int32_t stored = session.StoredPoemNumber();
        EXPECT_TRUE(stored >= 0 && stored < 3) << stored;
        std::fill_n(after.begin() + 48, 4, 0);
        std::fill_n(before.begin() + 48, 4, 0);
        EXPECT_EQ(after, before) << "bytes besides the poem number changed";
    }
}

} // namespace
} // namespace veska::e2e
