#include "platform/linux/IdleWatchMode.h"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "host/cli/IdleWatch.h"
#include "host/cli/Modes.h"
#include "platform/linux/MutterIdleSource.h"
#include "platform/linux/SaverProcess.h"
#include "platform/wayland/idle/WaylandIdleSource.h"
#include "platform/x11/X11IdleSource.h"

namespace veska {

namespace {

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// The session's idle report, in order of preference; `missing` says what was
// looked for in vain.
std::unique_ptr<IdleSource> OpenIdleSource(std::int32_t seconds, IdleListener& listener,
                                           std::string& missing) {
    bool wayland = false;
    if (Set("WAYLAND_DISPLAY") || Set("WAYLAND_SOCKET")) {
        if (auto source = WaylandIdleSource::Open(seconds, listener, wayland)) return source;
        if (wayland)
            missing += "the Wayland compositor offers neither ext_idle_notifier_v1 nor "
                       "org_kde_kwin_idle; ";
    }
    if (auto source = MutterIdleSource::Open(seconds, listener)) return source;
    missing += "no org.gnome.Mutter.IdleMonitor on the session bus";
    // XWayland sees the input of X programs only: in a Wayland session its
    // idle time is not the user's.
    if (wayland) return nullptr;
    if (auto source = X11IdleSource::Open(seconds, listener)) return source;
    missing += Set("DISPLAY") ? "; the X display has no screen-saver extension or does not open"
                              : "; no X display (DISPLAY is not set)";
    return nullptr;
}

} // namespace

int RunIdleWatchMode(QtApplication& app, LinuxSystem& system, CloseSignals& closeSignals,
                     const ExtraMode& mode) {
    std::unique_ptr<InstanceLock> lock = system.LockInstance(kIdleWatchLockName);
    if (!lock) {
        std::cerr << "veska: another veska --idle watches this session already\n";
        return kExitSettingsOrBusy;
    }
    try {
        QStringList options;
        if (mode.Server == DisplayServer::Wayland) options << QStringLiteral("--wayland");
        if (mode.Server == DisplayServer::X11) options << QStringLiteral("--x11");
        SaverProcess runs(options);
        IdleWatch watch(runs);
        std::string missing;
        const std::unique_ptr<IdleSource> source = OpenIdleSource(mode.IdleSeconds, watch, missing);
        if (!source) {
            std::cerr << "veska: --idle finds nothing to tell when the session is idle: " << missing
                      << '\n';
            return 1;
        }
        closeSignals.SetListener(&watch);
        const int code = watch.Run(app, *source);
        closeSignals.SetListener(nullptr);
        if (code != 0) std::cerr << "veska: the session has gone (" << source->Name() << ")\n";
        return code;
    } catch (const std::exception& e) {
        std::cerr << "veska: " << e.what() << '\n';
        return 1;
    }
}

} // namespace veska
