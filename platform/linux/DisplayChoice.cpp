#include "platform/linux/DisplayChoice.h"

#include <QGuiApplication>

#include <cstdlib>
#include <iostream>
#include <string_view>
#include <xcb/xcb.h>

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

DisplayChoice PrepareDisplay(const CommandLine& line) {
    const std::string platform = Environment("QT_QPA_PLATFORM");
    const std::string_view qpa(platform);
    // A platform a test or the user gave Qt that is neither X11 nor Wayland
    // (offscreen): Qt's to use.
    if (!qpa.empty() && !qpa.starts_with("xcb") && !qpa.starts_with("wayland"))
        return {FrontEndKind::Qt, ""};

    // Qt's platform named in the environment counts as the user's choice.
    CommandLine asked = line;
    if (asked.Server == DisplayServer::Any && !qpa.empty())
        asked.Server = qpa.starts_with("xcb") ? DisplayServer::X11 : DisplayServer::Wayland;
    const std::string waylandName = Environment("WAYLAND_DISPLAY");
    const DisplayServer server = ChooseDisplayServer(asked, !waylandName.empty());
    const ModeRow& row = RowOf(line.Kind);
    const bool needed = row.Display != Needs::Nothing;

    std::string waylandFailed;
    if (server == DisplayServer::Wayland) {
        const WaylandOffer offer = ProbeWayland();
        if (offer.Connected) {
            if (!needed) return {FrontEndKind::Qt, "offscreen"};
            if (line.Kind == Mode::Saver && offer.LayerShell)
                return {FrontEndKind::WaylandPages, ""};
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
    if (asked.Server == DisplayServer::Any && row.Display != Needs::X11Window &&
        Environment("DISPLAY").empty())
        return Failed("neither WAYLAND_DISPLAY nor DISPLAY is set");
    return Failed(NoX11());
}

bool CheckForeignWindows(const CommandLine& line) {
    if (RowOf(line.Kind).Display != Needs::X11Window) return true;
    const QString platform = QGuiApplication::platformName();
    if (platform == QStringLiteral("xcb")) return true;
    const std::string asked = line.Kind == Mode::Root       ? "--root"
                              : line.Kind == Mode::WindowId ? "--window-id"
                                                            : line.Switch + " ID";
    std::cerr << "veska: " << asked
              << " draws into an X11 window and needs an X11 display; Qt runs on "
              << platform.toStdString() << " here\n";
    return false;
}

} // namespace veska
