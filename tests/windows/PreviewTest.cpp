// The preview of /p on Windows. Wine does not show what one process draws
// into another process's window, so the pixels are checked with a parent
// window of this process; a second test runs the real veska.scr inside a
// window of this process and checks its child window and its end.
#include "host/Preview.h"
#include "host/RunContext.h"
#include "host/cli/Modes.h"
#include "platform/win32/Win32Application.h"
#include "platform/win32/Win32FrontEnd.h"
#include "platform/win32/Win32System.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace veska::win32 {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr TColor kGround = 0x00203040;
constexpr TColor kFont = 0x0000FFFF;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// A settings record: fields in file order, then WidthFactor 0.8.
std::string SettingsRecord(const std::vector<std::int32_t>& fields) {
    std::string bytes;
    for (std::int32_t value : fields)
        for (int shift = 0; shift < 32; shift += 8)
            bytes += static_cast<char>((static_cast<std::uint32_t>(value) >> shift) & 0xFF);
    return bytes + std::string("\x9a\x99\x99\x99\x99\x99\xe9\x3f", 8);
}

// A folder holding a copy of the saver with its font, poems and settings.
class SaverFolder {
public:
    SaverFolder() {
        const fs::path bin = VESKA_BIN_DIR;
        for (const char* name : {"veska.scr", "veska.fon", "veska.pms"})
            fs::copy_file(bin / name, folder_ / name);
        // Russian, italic, bold, speed 80, drawing speed 200, in order, no
        // picture, yellow on dark blue-grey, poem 0, pause 5, font size 60.
        settings_ = SettingsRecord({1, 1, 1, 80, 200, 0, 0, static_cast<std::int32_t>(kFont),
                                    0x808000, static_cast<std::int32_t>(kGround), 0, 0, 0, 5, 60});
        WriteBytes(Settings(), settings_);
    }
    fs::path Saver() const { return folder_ / "veska.scr"; }
    fs::path Settings() const { return folder_ / "veska.cfg"; }
    const std::string& WrittenSettings() const { return settings_; }

private:
    test::TempFolder scratch_{"preview"};
    const fs::path& folder_ = scratch_.Path();
    std::string settings_;
};

// Win32's services, with the program's path pointing into a saver folder.
class FolderSystem final : public System {
public:
    explicit FolderSystem(fs::path saver) : saver_(std::move(saver)) {}
    std::unique_ptr<InstanceLock> LockInstance(const std::string& name) override {
        return system_.LockInstance(name);
    }
    std::unique_ptr<OptionalLibrary> LoadSystemLibrary(const std::string& fileName) override {
        return system_.LoadSystemLibrary(fileName);
    }
    void OpenUrl(const std::string&) override {}
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    std::string ExecutablePath() override { return saver_.string(); }
    UserFolders Folders() override { return {}; }

    std::vector<std::string> messages;

private:
    Win32System system_;
    fs::path saver_;
};

LRESULT CALLBACK ParentProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
    return DefWindowProcW(window, msg, wp, lp);
}

// A top-level window standing in for the display settings' preview frame.
HWND MakeParent(int width, int height) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = ParentProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = L"VeskaTestPreviewParent";
    RegisterClassW(&wc);
    return CreateWindowExW(0, wc.lpszClassName, L"Preview parent", WS_POPUP | WS_VISIBLE, 40, 40,
                           width, height, nullptr, nullptr, wc.hInstance, nullptr);
}

// What the timer saw of the preview child while the preview ran.
struct Observation {
    HWND child = nullptr;
    RECT childRect{};
    LONG_PTR style = 0;
    ULONG_PTR classStyle = 0;
    std::wstring title;
    std::map<TColor, int> colours;
};

Observation* g_observation = nullptr;
HWND g_parent = nullptr;

// Reads the child's pixels back from its window, then closes the "display
// settings": the parent goes, and the child with it.
void CALLBACK LookThenDestroyParent(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    Observation& seen = *g_observation;
    seen.child = FindWindowExW(g_parent, nullptr, L"Veska", nullptr);
    if (seen.child) {
        GetWindowRect(seen.child, &seen.childRect);
        seen.style = GetWindowLongPtrW(seen.child, GWL_STYLE);
        seen.classStyle = GetClassLongPtrW(seen.child, GCL_STYLE);
        wchar_t title[32] = {};
        GetWindowTextW(seen.child, title, 32);
        seen.title = title;
        HDC dc = GetDC(seen.child);
        RECT client;
        GetClientRect(seen.child, &client);
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x)
                ++seen.colours[GetPixel(dc, x, y)];
        ReleaseDC(seen.child, dc);
    }
    DestroyWindow(g_parent);
}

TEST(Preview, WritesInAChildOfTheParentsSizeAndEndsWithTheParent) {
    SaverFolder folder;
    Win32Application app;
    FolderSystem system(folder.Saver());
    Win32System frontSystem;
    Win32FrontEnd front(app, frontSystem);

    g_parent = MakeParent(152, 112);
    ASSERT_NE(g_parent, nullptr);
    Observation seen;
    g_observation = &seen;
    SetTimer(nullptr, 0, 2500, LookThenDestroyParent);

    RunContext ctx(app, system);
    ctx.PreviewMode = true;
    RunPreview(ctx, reinterpret_cast<NativeHandle>(g_parent), front);

    // The run returned: the parent's destruction ended it.
    EXPECT_FALSE(IsWindow(g_parent));
    EXPECT_TRUE(ctx.StopRequested);
    ASSERT_NE(seen.child, nullptr) << "no child of class Veska in the parent";
    EXPECT_EQ(seen.childRect.right - seen.childRect.left, 152);
    EXPECT_EQ(seen.childRect.bottom - seen.childRect.top, 112);
    EXPECT_EQ(seen.style & (WS_CHILD | WS_VISIBLE | WS_DISABLED),
              static_cast<LONG_PTR>(WS_CHILD | WS_VISIBLE | WS_DISABLED));
    EXPECT_EQ(seen.classStyle & CS_PARENTDC, static_cast<ULONG_PTR>(CS_PARENTDC));
    EXPECT_EQ(seen.title, L"Saver");
    // The page is in the ground colour, with the pen's strokes on it.
    EXPECT_GT(seen.colours[kGround], 152 * 112 / 2);
    EXPECT_GT(seen.colours[kFont], 20);
    EXPECT_EQ(seen.colours[kGround] + seen.colours[kFont], 152 * 112);
    // A preview stores nothing.
    EXPECT_EQ(ReadBytes(folder.Settings()), folder.WrittenSettings());
    EXPECT_TRUE(system.messages.empty());
}

// Waits for `done` while this thread's windows get their messages.
template <typename Done> bool PumpUntil(Done done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return true;
}

TEST(Preview, TheRealSaverLivesInTheGivenWindowAndEndsWithIt) {
    SaverFolder folder;
    HWND parent = MakeParent(200, 150);
    ASSERT_NE(parent, nullptr);

    std::wstring commandLine = L"\"" + folder.Saver().wstring() + L"\" /p " +
                               std::to_wstring(reinterpret_cast<std::uintptr_t>(parent));
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process));
    CloseHandle(process.hThread);

    HWND child = nullptr;
    const bool appeared = PumpUntil(
        [&] { return (child = FindWindowExW(parent, nullptr, L"Veska", nullptr)) != nullptr; },
        30s);
    EXPECT_TRUE(appeared) << "veska.scr /p made no child window";
    if (appeared) {
        RECT rect;
        GetWindowRect(child, &rect);
        EXPECT_EQ(rect.right - rect.left, 200);
        EXPECT_EQ(rect.bottom - rect.top, 150);
        DWORD childProcess = 0;
        GetWindowThreadProcessId(child, &childProcess);
        EXPECT_EQ(childProcess, process.dwProcessId);
        // Still writing while its window is there.
        EXPECT_EQ(WaitForSingleObject(process.hProcess, 500), static_cast<DWORD>(WAIT_TIMEOUT));
    }

    DestroyWindow(parent);
    const bool ended =
        PumpUntil([&] { return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; }, 15s);
    EXPECT_TRUE(ended) << "veska.scr /p outlived its window";
    DWORD code = 1;
    if (!ended) TerminateProcess(process.hProcess, 1);
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    if (ended) {
        EXPECT_EQ(code, 0u);
    }
    EXPECT_EQ(ReadBytes(folder.Settings()), folder.WrittenSettings());
}

} // namespace
} // namespace veska::win32
