// The monitors a full-screen run covers, behind a small interface: the
// system's list (EnumDisplayMonitors), or a list given in the environment
// variable VESKA_MONITORS ("WxH+X+Y,WxH+X+Y", the first one primary), with
// which a test can split one screen into several monitors where the system
// it runs on (Wine under Xvfb) reports only one.
#pragma once

#include "platform/win32/Win32.h"

#include <optional>
#include <string>
#include <vector>

namespace veska::win32 {

struct Monitor {
    RECT Area;
    bool Primary;
};

class MonitorList {
public:
    virtual ~MonitorList() = default;
    // The primary monitor first.
    virtual std::vector<Monitor> Monitors() = 0;
};

class SystemMonitors final : public MonitorList {
public:
    std::vector<Monitor> Monitors() override;
};

// "WxH+X+Y" items separated by commas; none when the text is not such a list.
std::optional<std::vector<Monitor>> ParseMonitorList(const std::string& text);

// VESKA_MONITORS when it holds a list, else the system's; never empty.
std::vector<Monitor> CurrentMonitors();

} // namespace veska::win32
