// The idle time GNOME's compositor keeps (mutter's org.gnome.Mutter.IdleMonitor
// on the session bus), in a GNOME session on Wayland or X11. Mutter counts
// idle time as GNOME's own screen blanking does, inhibitors included.
#pragma once

#include <QDBusServiceWatcher>
#include <QObject>
#include <cstdint>
#include <memory>

#include "ports/Idle.h"

namespace veska {

class MutterIdleSource : public QObject, public IdleSource {
    Q_OBJECT

public:
    // Null when there is no session bus or no idle monitor on it.
    static std::unique_ptr<MutterIdleSource> Open(std::int32_t seconds, IdleListener& listener);
    ~MutterIdleSource() override;

    std::string Name() const override {
        return "GNOME's idle monitor (org.gnome.Mutter.IdleMonitor)";
    }
    bool Lost() const override { return lost_; }

private slots:
    void Fired(uint id);

private:
    explicit MutterIdleSource(IdleListener& listener);
    bool Watch(std::int32_t seconds);
    // The user-active watch fires once: it is asked for after each idle one.
    void WatchForInput();

    IdleListener& listener_;
    std::unique_ptr<QDBusServiceWatcher> owner_;
    uint idleWatch_ = 0;
    uint activeWatch_ = 0;
    bool lost_ = false;
};

} // namespace veska
