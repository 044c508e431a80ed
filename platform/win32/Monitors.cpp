#include "platform/win32/Monitors.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace veska::win32 {

namespace {

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoW(monitor, &info)) {
        reinterpret_cast<std::vector<Monitor>*>(list)->push_back(
            {info.rcMonitor, (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
    }
    return TRUE;
}

} // namespace

std::vector<Monitor> SystemMonitors::Monitors() {
    std::vector<Monitor> monitors;
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
    std::stable_partition(monitors.begin(), monitors.end(),
                          [](const Monitor& m) { return m.Primary; });
    return monitors;
}

std::optional<std::vector<Monitor>> ParseMonitorList(const std::string& text) {
    std::vector<Monitor> monitors;
    std::stringstream items(text);
    std::string item;
    while (std::getline(items, item, ',')) {
        int w = 0, h = 0, x = 0, y = 0, used = 0;
        if (std::sscanf(item.c_str(), "%dx%d+%d+%d%n", &w, &h, &x, &y, &used) != 4 ||
            used != static_cast<int>(item.size()) || w <= 0 || h <= 0) {
            return std::nullopt;
        }
        monitors.push_back({RECT{x, y, x + w, y + h}, monitors.empty()});
    }
    if (monitors.empty()) return std::nullopt;
    return monitors;
}

std::vector<Monitor> CurrentMonitors() {
    if (const char* given = std::getenv("VESKA_MONITORS"); given != nullptr) {
        if (auto monitors = ParseMonitorList(given)) return *monitors;
    }
    SystemMonitors system;
    std::vector<Monitor> monitors = system.Monitors();
    if (monitors.empty()) {
        monitors.push_back(
            {RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, true});
    }
    return monitors;
}

} // namespace veska::win32
