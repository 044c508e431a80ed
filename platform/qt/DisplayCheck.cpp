#include "platform/qt/DisplayCheck.h"

#include <QGuiApplication>

#include <cstdlib>
#include <iostream>
#include <string_view>
#include <xcb/xcb.h>

#include "host/EntryPoint.h"

namespace veska {

namespace {

bool NeedsDisplay(const ExtraMode& mode, const std::vector<std::string>& args) {
    switch (mode.Kind) {
    case ExtraModeKind::Render:
        return false;
    case ExtraModeKind::None: {
        const std::optional<char> letter = ModeLetter(args);
        return letter == 'S' || letter == 'C' || (letter == 'P' && args.size() >= 2);
    }
    default:
        return true;
    }
}

// Qt's own platform plugin for X11 is in use, not one a test chose.
bool UsesX11() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    return platform == nullptr || *platform == '\0' ||
           std::string_view(platform).starts_with("xcb");
}

bool X11DisplayOpens() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool open = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return open;
}

} // namespace

bool PrepareDisplay(const ExtraMode& mode, const std::vector<std::string>& args) {
    if (!UsesX11() || X11DisplayOpens()) return true;
    if (!NeedsDisplay(mode, args)) {
        // Nothing will be shown: Qt may start without a screen.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return true;
    }
    const char* name = std::getenv("DISPLAY");
    std::cerr << "veska: no display: "
              << (name == nullptr || *name == '\0'
                      ? std::string("DISPLAY is not set")
                      : "cannot open display \"" + std::string(name) + "\"")
              << '\n';
    return false;
}

bool CheckForeignWindows(const ExtraMode& mode, const std::vector<std::string>& args) {
    std::string asked;
    if (mode.Kind == ExtraModeKind::Root) asked = "--root";
    if (mode.Kind == ExtraModeKind::WindowId) asked = "--window-id";
    if (mode.Kind == ExtraModeKind::None && ModeLetter(args) == 'P' && args.size() >= 2)
        asked = "/p ID";
    const QString platform = QGuiApplication::platformName();
    if (asked.empty() || platform == QStringLiteral("xcb")) return true;
    std::cerr << "veska: " << asked
              << " draws into an X11 window and needs an X11 display; Qt runs on "
              << platform.toStdString() << " here\n";
    return false;
}

} // namespace veska
