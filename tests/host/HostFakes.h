// Fakes of the platform for the host's tests: a scripted clock and event
// queue, a system with controllable lock and libraries, a front end whose
// windows draw into memory, a canvas and a renderer that log what they are
// asked to do.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/PageCycle.h"
#include "ink/MemoryCanvas.h"
#include "ports/Application.h"
#include "ports/System.h"
#include "ports/Windows.h"
#include "settings/SaverSettings.h"
#include "tests/support/TempFolder.h"

namespace veska::test {

// Time moves only when the host waits: a wait jumps to its deadline, or to
// the next scheduled event if that comes first. Events run when the host
// dispatches.
class FakeApp : public Application {
public:
    void ProcessPendingEvents() override;
    void WaitForEvents(std::int64_t deadline) override;
    std::int64_t NowMicroseconds() override { return now_; }
    std::uint32_t TickCount() override {
        return static_cast<std::uint32_t>(tickBase + static_cast<std::uint64_t>(now_ / 1000));
    }
    ScreenSize PrimaryScreenSize() override { return screen; }

    // Runs `event` at the first dispatch at or after `at` microseconds.
    void At(std::int64_t at, std::function<void()> event);
    // Lets time pass without waiting (work that takes time).
    void Advance(std::int64_t microseconds) { now_ += microseconds; }

    std::uint32_t tickBase = 0;
    ScreenSize screen{1024, 768};
    int dispatches = 0;
    int waits = 0;
    // A wait asked for a deadline that had passed already: a spin.
    int pointlessWaits = 0;

private:
    struct Scheduled {
        std::int64_t at;
        std::function<void()> event;
    };
    std::int64_t now_ = 1'000'000;
    std::vector<Scheduled> events_;
};

class FakeLibrary : public OptionalLibrary {
public:
    FakeLibrary(std::map<std::string, ProcAddress> entries, int* unloads)
        : entries_(std::move(entries)), unloads_(unloads) {}
    ~FakeLibrary() override { ++*unloads_; }
    ProcAddress Lookup(const std::string& entry) override {
        lookups.push_back(entry);
        const auto it = entries_.find(entry);
        return it == entries_.end() ? nullptr : it->second;
    }
    std::vector<std::string> lookups;

private:
    std::map<std::string, ProcAddress> entries_;
    int* unloads_;
};

class FakeLock : public InstanceLock {
public:
    explicit FakeLock(bool* held) : held_(held) { *held_ = true; }
    ~FakeLock() override { *held_ = false; }

private:
    bool* held_;
};

class FakeSystem : public System {
public:
    std::unique_ptr<InstanceLock> LockInstance(const std::string& name) override;
    std::unique_ptr<OptionalLibrary> LoadSystemLibrary(const std::string& fileName) override;
    void OpenUrl(const std::string& url) override { urls.push_back(url); }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    std::string ExecutablePath() override { return executable.string(); }
    UserFolders Folders() override { return folders; }

    // Libraries that "exist", by file name, with their entries.
    std::map<std::string, std::map<std::string, ProcAddress>> libraries;
    std::vector<std::string> loadedNames;
    int unloads = 0;
    bool otherInstance = false;
    bool lockHeld = false;
    std::vector<std::string> lockNames;
    std::vector<std::string> messages;
    std::vector<std::string> urls;
    std::filesystem::path executable = "/nonexistent/veska";
    // No per-user folder: every file stays beside the executable.
    UserFolders folders;
};

// A window that draws into memory.
class FakeSurface : public Surface {
public:
    FakeSurface(ScreenSize size, NativeHandle handle)
        : canvas(size.Width, size.Height, 0), size_(size), handle_(handle) {}
    Canvas& PageCanvas() override { return canvas; }
    ScreenSize PageSize() override { return size_; }
    NativeHandle Handle() override { return handle_; }
    MemoryCanvas canvas;

private:
    ScreenSize size_;
    NativeHandle handle_;
};

class FakeFrontEnd : public FrontEnd {
public:
    void SetApplicationTitle(const std::string& title) override { titles.push_back(title); }
    void SetScreenSaverRunning(bool running) override { saverRunning.push_back(running); }
    void ShowSettingsDialog() override { ++dialogs; }
    std::unique_ptr<Surface> OpenSaverWindow(WindowListener& listener) override;
    std::unique_ptr<Surface> OpenPreviewWindow(NativeHandle parent,
                                               WindowListener& listener) override;

    std::vector<std::string> titles;
    std::vector<bool> saverRunning;
    int dialogs = 0;
    int saverWindows = 0;
    std::vector<NativeHandle> previewParents;
    // Null: OpenPreviewWindow makes no window.
    bool previewPossible = true;
    ScreenSize previewSize{152, 112};
    ScreenSize saverSize{1024, 768};
    // The listener of the window opened last.
    WindowListener* listener = nullptr;
    // Runs when a window has been opened.
    std::function<void()> onOpen;
};

// One line per call, shared by the canvas and the renderer so that their
// order shows.
using CallLog = std::vector<std::string>;

class LogCanvas : public Canvas {
public:
    explicit LogCanvas(CallLog& log) : log_(log) {}
    void FillRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                  TColor color) override;
    void SetPenColor(TColor color) override;
    void SetPenWidth(std::int32_t width) override;
    void SetPenShade(double hairWidth, double fullWidth) override;
    void MoveTo(std::int32_t, std::int32_t) override {}
    void LineTo(std::int32_t, std::int32_t) override {}

private:
    CallLog& log_;
};

class LogRenderer : public PageRenderer {
public:
    explicit LogRenderer(CallLog& log) : log_(log) {}
    void DrawPicture(std::int32_t pictureNumber, std::int32_t width, std::int32_t height) override;
    void WritePoem(std::int32_t width, std::int32_t height) override;

    // Run inside the calls, as input arriving while they draw.
    std::function<void()> duringPicture;
    std::function<void()> duringPoem;

private:
    CallLog& log_;
};

// A folder standing for the program's own: veska plus its font, poems and
// (optionally) settings, all made by the test.
class ProgramFolder {
public:
    std::filesystem::path Executable() const { return dir_ / "veska"; }
    std::filesystem::path Settings() const { return dir_ / "veska.cfg"; }
    std::filesystem::path Poems() const { return dir_ / "veska.pms"; }
    std::filesystem::path Font() const { return dir_ / "veska.fon"; }

    // A font with a few glyphs and `pictures` pictures.
    void WriteFont(int pictures);
    // Poems named "Poem 0", "Poem 1", ...
    void WritePoems(int count);
    void WriteSettings(const TSaverSettings& settings);
    std::vector<std::uint8_t> SettingsFileBytes() const;

private:
    TempFolder folder_{"host"};
    const std::filesystem::path& dir_ = folder_.Path();
};

} // namespace veska::test
