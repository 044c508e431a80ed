#include "HostFakes.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "pline/Plines.h"
#include "pline/Streams.h"

namespace veska::test {

void FakeApp::At(std::int64_t at, std::function<void()> event) {
    events_.push_back({at, std::move(event)});
}

void FakeApp::ProcessPendingEvents() {
    ++dispatches;
    // Events may schedule others; run those that are due, oldest first.
    for (;;) {
        auto due = std::find_if(events_.begin(), events_.end(),
                                [&](const Scheduled& s) { return s.at <= now_; });
        if (due == events_.end()) return;
        auto event = std::move(due->event);
        events_.erase(due);
        event();
    }
}

void FakeApp::WaitForEvents(std::int64_t deadline) {
    ++waits;
    if (deadline <= now_) ++pointlessWaits;
    std::int64_t wake = deadline;
    for (const Scheduled& s : events_)
        wake = std::min(wake, std::max(s.at, now_));
    now_ = std::max(now_, wake);
    ProcessPendingEvents();
}

std::unique_ptr<InstanceLock> FakeSystem::LockInstance(const std::string& name) {
    lockNames.push_back(name);
    if (otherInstance) return nullptr;
    return std::make_unique<FakeLock>(&lockHeld);
}

std::unique_ptr<OptionalLibrary> FakeSystem::LoadSystemLibrary(const std::string& fileName) {
    loadedNames.push_back(fileName);
    const auto it = libraries.find(fileName);
    if (it == libraries.end()) return nullptr;
    return std::make_unique<FakeLibrary>(it->second, &unloads);
}

std::unique_ptr<Surface> FakeFrontEnd::OpenSaverWindow(WindowListener& l) {
    ++saverWindows;
    listener = &l;
    auto surface = std::make_unique<FakeSurface>(saverSize, 0x5000);
    lastCanvas = &surface->canvas;
    if (onOpen) onOpen();
    return surface;
}

std::unique_ptr<Surface> FakeFrontEnd::OpenPreviewWindow(NativeHandle parent, WindowListener& l) {
    previewParents.push_back(parent);
    if (!previewPossible) return nullptr;
    listener = &l;
    auto surface = std::make_unique<FakeSurface>(previewSize, 0x6000);
    lastCanvas = &surface->canvas;
    if (onOpen) onOpen();
    return surface;
}

std::unique_ptr<Surface> FakeFrontEnd::OpenTryOutWindow(WindowListener& l,
                                                        std::optional<ScreenSize> size) {
    tryOutSizes.push_back(size);
    listener = &l;
    auto surface = std::make_unique<FakeSurface>(size.value_or(saverSize), 0x7000);
    lastCanvas = &surface->canvas;
    if (onOpen) onOpen();
    return surface;
}

std::unique_ptr<Surface> FakeFrontEnd::OpenHackWindow(WindowListener& l) {
    ++hackWindows;
    listener = &l;
    auto surface = std::make_unique<FakeSurface>(saverSize, 0x8000);
    lastCanvas = &surface->canvas;
    if (onOpen) onOpen();
    return surface;
}

namespace {

std::string Hex(TColor color) {
    std::ostringstream out;
    out << std::hex << color;
    return out.str();
}

} // namespace

void LogCanvas::FillRect(std::int32_t left, std::int32_t top, std::int32_t right,
                         std::int32_t bottom, TColor color) {
    log_.push_back("fill " + std::to_string(left) + "," + std::to_string(top) + "," +
                   std::to_string(right) + "," + std::to_string(bottom) + " " + Hex(color));
}

void LogCanvas::SetPenColor(TColor color) {
    log_.push_back("pen colour " + Hex(color));
}

void LogCanvas::SetPenWidth(std::int32_t width) {
    log_.push_back("pen width " + std::to_string(width));
}

void LogCanvas::SetPenShade(double hairWidth, double fullWidth) {
    char text[64];
    std::snprintf(text, sizeof text, "pen shade %g %g", hairWidth, fullWidth);
    log_.push_back(text);
}

void LogRenderer::DrawPicture(std::int32_t pictureNumber, std::int32_t width, std::int32_t height) {
    log_.push_back("picture " + std::to_string(pictureNumber) + " " + std::to_string(width) + "x" +
                   std::to_string(height));
    if (duringPicture) duringPicture();
}

void LogRenderer::WritePoem(std::int32_t width, std::int32_t height) {
    log_.push_back("poem " + std::to_string(width) + "x" + std::to_string(height));
    if (duringPoem) duringPoem();
}

void ProgramFolder::WriteFont(int pictures) {
    TPline font(2);
    for (int i = 0; i < 256; ++i)
        font.AddValues({0.0, 0.0});
    const auto add = [&](int entry, std::initializer_list<double> points) {
        const int first = font.Count();
        const std::vector<double> xy(points);
        for (std::size_t i = 0; i + 1 < xy.size(); i += 2)
            font.AddValues({xy[i], xy[i + 1]});
        const double dir[2] = {static_cast<double>(first), static_cast<double>(font.Count() - 1)};
        font.SetVertex(entry, dir);
    };
    for (int p = 1; p <= pictures; ++p)
        add(p, {0, 0, 4, 0, 4, 3, 0, 0});
    for (int code = 33; code < 128; ++code)
        add(code, {0, 0, 0.3, 0.6, 0.6, 0});
    TFileStream out(Font().string(), TFileMode::Create);
    font.SaveToStream(out);
    out.Close();
}

void ProgramFolder::WritePoems(int count) {
    std::ofstream out(Poems(), std::ios::binary);
    for (int i = 0; i < count; ++i)
        out << "Poem " << i << "\r\nline two\r\n~next part~\r\n";
}

void ProgramFolder::WriteSettings(const TSaverSettings& settings) {
    const veska::SettingsBytes bytes = EncodeSettings(settings);
    std::ofstream out(Settings(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> ProgramFolder::SettingsFileBytes() const {
    std::ifstream in(Settings(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace veska::test
