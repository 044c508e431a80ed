#include "platform/linux/DisplayChoice.h"

#include <QGuiApplication>

#include <cstdlib>
#include <iostream>
#include <string_view>
#include <xcb/xcb.h>

#include "host/cli/Modes.h"
#include "platform/wayland/WaylandProbe.h"

namespace veska {

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

bool X11DisplayOpens() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool open = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return open;
}

// Why there is no X11 display, for the one line on stderr.
std::string NoX11() {
    const std::string name = Environment("DISPLAY");
    return name.empty() ? "DISPLAY is not set" : "cannot open display \"" + name + "\"";
}

DisplayChoice Failed(const std::string& why) {
    std::cerr << "veska: no display: " << why << '\n';
    return {};
}

} // namespace

DisplayChoice PrepareDisplay(const ExtraMode& mode) {
    const std::string platform = Environment("QT_QPA_PLATFORM");
    const std::string_view qpa(platform);
    // A platform a test or the user gave Qt that is neither X11 nor Wayland
    // (offscreen): Qt's to use.
    if (!qpa.empty() && !qpa.starts_with("xcb") && !qpa.starts_with("wayland"))
        return {FrontEndKind::Qt, ""};

    // Qt's platform named in the environment counts as the user's choice.
    ExtraMode asked = mode;
    if (asked.Server == DisplayServer::Any && !qpa.empty())
        asked.Server = qpa.starts_with("xcb") ? DisplayServer::X11 : DisplayServer::Wayland;
    const std::string waylandName = Environment("WAYLAND_DISPLAY");
    const DisplayServer server = ChooseDisplayServer(asked, !waylandName.empty());
    const bool needed = NeedsDisplay(mode);

    std::string waylandFailed;
    if (server == DisplayServer::Wayland) {
        const WaylandOffer offer = ProbeWayland();
        if (offer.Connected) {
            if (!needed) return {FrontEndKind::Qt, "offscreen"};
            const bool saver = mode.Kind == ExtraModeKind::None && ModeLetter(mode.Args) == 'S';
            if (saver && offer.LayerShell) return {FrontEndKind::WaylandPages, ""};
            // No layer shell (GNOME, weston), or a window of Qt's own.
            return {FrontEndKind::Qt, "wayland"};
        }
        waylandFailed = "cannot connect to Wayland display \"" +
                        (waylandName.empty() ? std::string("wayland-0") : waylandName) + "\"";
        // Asked for Wayland: no other display will do.
        if (asked.Server == DisplayServer::Wayland) {
            if (!needed) return {FrontEndKind::Qt, "offscreen"};
            return Failed(waylandFailed);
        }
    }
    if (X11DisplayOpens()) return {FrontEndKind::Qt, "xcb"};
    // Nothing will be shown: Qt may start without a screen.
    if (!needed) return {FrontEndKind::Qt, "offscreen"};
    if (!waylandFailed.empty()) return Failed(waylandFailed + "; " + NoX11());
    if (asked.Server == DisplayServer::Any && !NeedsX11(mode) && Environment("DISPLAY").empty())
        return Failed("neither WAYLAND_DISPLAY nor DISPLAY is set");
    return Failed(NoX11());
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
