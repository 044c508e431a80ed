// What the end-to-end tests need to drive the real binary: a virtual X
// server of their own, child processes they start and end by PID, xdotool,
// screenshots, and a program folder holding a copy of veska with its font,
// poems and settings.
#pragma once

#include <QImage>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

#include "settings/SaverSettings.h"
#include "tests/support/TempFolder.h"

namespace veska::e2e {

using namespace std::chrono_literals;

using test::TempFolder;

// A child process. Its output goes to files; it is killed (by its PID) if it
// still runs when the object goes.
class Process {
public:
    struct Options {
        std::vector<std::string> argv;
        // NAME=VALUE added to (or replacing in) this process's environment.
        std::vector<std::string> env;
        std::filesystem::path cwd;
        // Gives the child a pipe as stdin (WriteLine).
        bool pipeStdin = false;
    };
    Process(Options options, const std::filesystem::path& outputFolder);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t Pid() const { return pid_; }
    // The exit code, 128 + the signal for a killed process, or none when it
    // still runs after `timeout`.
    std::optional<int> Wait(std::chrono::milliseconds timeout);
    bool Running();
    void Signal(int signal);
    void WriteLine(const std::string& line);
    // The first line of stdout, waiting up to `timeout` for it.
    std::optional<std::string> FirstLine(std::chrono::milliseconds timeout);
    std::string Stdout() const;
    std::string Stderr() const;

private:
    pid_t pid_ = -1;
    int stdin_ = -1;
    std::optional<int> exit_;
    std::filesystem::path out_;
    std::filesystem::path err_;
};

// Xvfb on a free display of its choosing, with one screen of the given size.
class VirtualDisplay {
public:
    VirtualDisplay(int width, int height, const std::filesystem::path& outputFolder);
    ~VirtualDisplay();
    const std::string& Name() const { return name_; } // ":N"

private:
    std::string name_;
    pid_t pid_ = -1;
};

// Runs a program to its end; returns its exit code.
int RunToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& env,
             std::chrono::milliseconds timeout = 10s);

// Waits up to `timeout` for `condition`, checking every `every`.
template <typename Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds timeout,
               std::chrono::milliseconds every = 50ms);

// The settings the tests start from: ordered poems from the first, a
// picture under each, distinct colours, fast writing and a short pause.
TSaverSettings FastSettings();

// Colours as the screen shows them (QRgb without alpha).
std::uint32_t ScreenColor(TColor color);

// How many pixels of `image` in `area` (all of it when null) have `color`.
std::int64_t CountColor(const QImage& image, TColor color, const QRect& area = QRect());
// How many pixels of `image` are within `difference` levels of `color` in
// every channel: antialiased ink is mostly blends, seldom its exact colour.
std::int64_t CountNearColor(const QImage& image, TColor color, int difference);

// Everything one test needs: its display, its folder with a copy of veska,
// its runtime folder for the instance lock.
class Session {
public:
    Session();
    std::filesystem::path Folder() const { return folder_.Path() / "program"; }
    std::filesystem::path Settings() const { return Folder() / "veska.cfg"; }
    std::vector<std::string> Env() const;

    void WriteSettings(const TSaverSettings& settings);
    std::vector<std::uint8_t> SettingsBytes() const;
    std::int32_t StoredPoemNumber() const;

    // veska with the given arguments, in the program folder.
    std::unique_ptr<Process> Start(const std::vector<std::string>& args,
                                   const std::vector<std::string>& extraEnv = {});
    // A foreign window of the given size and place, by the helper program.
    std::unique_ptr<Process> StartParentWindow(int width, int height, int x, int y,
                                               unsigned long* id);
    // xdotool with the given arguments, to its end.
    void XDoTool(const std::vector<std::string>& args);
    // A screenshot of the whole screen, or of one window; saved as well
    // (screens/NAME.png in the build folder) when a name is given.
    QImage Screenshot(const std::string& name = "", unsigned long window = 0);

    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;

private:
    TempFolder folder_;
    VirtualDisplay display_;
    std::filesystem::path runtime_;
};

template <typename Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds timeout,
               std::chrono::milliseconds every) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(every);
    }
}

} // namespace veska::e2e
