// The real saver (veska /s under a virtual X server) on settings files with
// extreme values, as a hand-edited or damaged file may hold them. Whatever
// the values, it draws without crashing or hanging, ends soon after a key,
// and changes nothing in the file but the poem number. A pause whose
// milliseconds do not fit in 32 bits ends the run by itself after the first
// poem, cleanly and with the poem number stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "Harness.h"

namespace veska::e2e {
namespace {

// The figure to meet from a key press (the start of xdotool) to the saver's
// exit is 200 ms; each run may take up to kKeyToExitBound on a loaded machine,
// and the median of the runs must meet the figure.
constexpr auto kKeyToExitGoal = 200ms;
constexpr auto kKeyToExitBound = 1500ms;
// From the start until the saver's window shows, generously.
constexpr auto kStart = 10s;
// How long the saver draws before the key.
constexpr auto kDrawing = 400ms;
// A run that ends by itself does so after the first poem.

constexpr std::size_t kPoemNumberOffset = 48;
constexpr std::int32_t kPoemCount = 3; // the session's collection

struct Patch {
    std::size_t offset;
    std::vector<std::uint8_t> bytes;
};

Patch Int32At(std::size_t offset, std::int64_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    return {offset,
            {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
             static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)}};
}

Patch DoubleAt(std::size_t offset, double value) {
    std::uint64_t v = 0;
    std::memcpy(&v, &value, sizeof v);
    Patch p{offset, {}};
    for (int i = 0; i < 8; ++i)
        p.bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return p;
}

std::vector<Patch> Booleans(std::int64_t value) {
    // RussianUI, Italic, Bold, RandNumber, DrawGround
    std::vector<Patch> p;
    for (std::size_t offset : {0u, 4u, 8u, 20u, 24u})
        p.push_back(Int32At(offset, value));
    return p;
}

struct Case {
    const char* name;
    std::vector<Patch> patches;
};

std::vector<Case> Cases() {
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    return {
        {"Speed 0", {Int32At(12, 0)}},
        {"Speed -1", {Int32At(12, -1)}},
        {"Speed 2^31-1", {Int32At(12, kMax)}},
        {"SpeedDraw 0", {Int32At(16, 0)}},
        {"SpeedDraw -1", {Int32At(16, -1)}},
        {"SpeedDraw 2^31-1", {Int32At(16, kMax)}},
        {"FontSize 0", {Int32At(56, 0)}},
        {"FontSize 1", {Int32At(56, 1)}},
        {"FontSize 10^9", {Int32At(56, 1000000000)}},
        {"FontSize -5", {Int32At(56, -5)}},
        {"Pause 0", {Int32At(52, 0)}},
        {"Pause -1", {Int32At(52, -1)}},
        {"Pause 10^6", {Int32At(52, 1000000)}},
        {"Pause 2^31-1", {Int32At(52, kMax)}},
        {"WidthFactor 0", {DoubleAt(60, 0)}},
        {"WidthFactor -1", {DoubleAt(60, -1)}},
        {"WidthFactor 1e308", {DoubleAt(60, 1e308)}},
        {"WidthFactor NaN", {DoubleAt(60, kNaN)}},
        {"WidthFactor inf", {DoubleAt(60, kInf)}},
        {"FontColor top byte", {Int32At(28, 0xFF00FF00)}},
        {"PictColor top byte", {Int32At(32, 0x020000FF)}},
        {"GroundColor top byte", {Int32At(36, 0x80400000)}},
        {"Booleans 2", Booleans(2)},
        {"Booleans 256", Booleans(256)},
    };
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool WindowShown(Session& session, pid_t pid) {
    return RunToEnd({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)},
                    session.Env()) == 0;
}

TEST(HostileSettings, TheSaverDrawsEndsOnAKeyAndKeepsTheFile) {
    Session session; // one virtual display for the whole table
    // The bundled font: real glyphs and pictures, at the hostile sizes.
    std::filesystem::copy_file(std::filesystem::path(VESKA_BIN_DIR) / "veska.fon",
                               session.Folder() / "veska.fon",
                               std::filesystem::copy_options::overwrite_existing);
    std::vector<std::chrono::milliseconds> keyToExit;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        TSaverSettings start = FastSettings();
        start.PoemNumber = 2; // the first page writes poem 2 (0-based) and stores it
        session.WriteSettings(start);
        std::vector<std::uint8_t> before = session.SettingsBytes();
        for (const Patch& p : c.patches)
            std::copy(p.bytes.begin(), p.bytes.end(), before.begin() + p.offset);
        {
            std::ofstream out(session.Settings(), std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(before.data()),
                      static_cast<std::streamsize>(before.size()));
        }

        auto saver = session.Start({"/s"});
        ASSERT_TRUE(WaitUntil([&] { return WindowShown(session, saver->Pid()); }, kStart, 100ms))
            << "no window; running: " << saver->Running() << "; " << saver->Stderr()
            << "\nX server: " << ReadText(session.Folder().parent_path() / "xvfb.txt");
        std::this_thread::sleep_for(kDrawing);
        ASSERT_TRUE(saver->Running()) << "ended by itself: " << saver->Stderr();
        const auto t0 = std::chrono::steady_clock::now();
        session.XDoTool({"key", "a"});
        const std::optional<int> code = saver->Wait(10s);
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - t0);
        ASSERT_TRUE(code.has_value()) << "still running 10 s after a key";
        EXPECT_EQ(*code, 0) << saver->Stderr();
        EXPECT_LE(took, kKeyToExitBound);
        keyToExit.push_back(took);
        std::cout << "  " << c.name << ": ended " << took.count() << " ms after the key\n";
        const std::int32_t stored = session.StoredPoemNumber();
        EXPECT_TRUE(stored >= 0 && stored < kPoemCount) << stored;

        std::vector<std::uint8_t> after = session.SettingsBytes();
        ASSERT_EQ(after.size(), before.size());
        std::fill_n(after.begin() + kPoemNumberOffset, 4, 0);
        std::fill_n(before.begin() + kPoemNumberOffset, 4, 0);
        EXPECT_EQ(after, before) << "bytes besides the poem number changed";
    }
    ASSERT_FALSE(keyToExit.empty());
    std::sort(keyToExit.begin(), keyToExit.end());
    const auto median = keyToExit[keyToExit.size() / 2];
    std::cout << "  key to exit: median " << median.count() << " ms, most "
              << keyToExit.back().count() << " ms\n";
    EXPECT_LE(median, kKeyToExitGoal);
}

} // namespace
} // namespace veska::e2e
