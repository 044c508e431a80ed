#include "platform/linux/MutterIdleSource.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace veska {

namespace {

const QString kService = QStringLiteral("org.gnome.Mutter.IdleMonitor");
const QString kPath = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");
const QString kInterface = QStringLiteral("org.gnome.Mutter.IdleMonitor");

QDBusMessage Call(const QString& method) {
    return QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
}

// A session bus is there to ask: named, or at its usual place in the
// runtime folder. Otherwise the D-Bus library would start a bus of its own
// for the X display, which would outlive the watcher.
bool SessionBusThere() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address != nullptr && *address != '\0') return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime != '/') return false;
    struct stat st {};
    return ::stat((std::string(runtime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

} // namespace

std::unique_ptr<MutterIdleSource> MutterIdleSource::Open(std::int32_t seconds,
                                                         IdleListener& listener) {
    if (!SessionBusThere()) return nullptr;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || bus.interface() == nullptr) return nullptr;
    const QDBusReply<bool> there = bus.interface()->isServiceRegistered(kService);
    if (!there.isValid() || !there.value()) return nullptr;
    std::unique_ptr<MutterIdleSource> source(new MutterIdleSource(listener));
    if (!source->Watch(seconds)) return nullptr;
    return source;
}

MutterIdleSource::MutterIdleSource(IdleListener& listener) : listener_(listener) {}

MutterIdleSource::~MutterIdleSource() {
    // Mutter drops a client's watches when it leaves the bus; a watcher that
    // ends early says so itself.
    if (lost_) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    for (const uint id : {idleWatch_, activeWatch_}) {
        if (id == 0) continue;
        QDBusMessage remove = Call(QStringLiteral("RemoveWatch"));
        remove << id;
        bus.call(remove, QDBus::NoBlock);
    }
    bus.disconnect(kService, kPath, kInterface, QStringLiteral("WatchFired"), this,
                   SLOT(Fired(uint)));
}

bool MutterIdleSource::Watch(std::int32_t seconds) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.connect(kService, kPath, kInterface, QStringLiteral("WatchFired"), this,
                     SLOT(Fired(uint))))
        return false;
    QDBusMessage add = Call(QStringLiteral("AddIdleWatch"));
    add << static_cast<qulonglong>(seconds) * 1000u;
    const QDBusReply<uint> id = bus.call(add);
    if (!id.isValid()) return false;
    idleWatch_ = id.value();
    owner_ = std::make_unique<QDBusServiceWatcher>(kService, bus,
                                                   QDBusServiceWatcher::WatchForUnregistration);
    connect(owner_.get(), &QDBusServiceWatcher::serviceUnregistered, this,
            [this] { lost_ = true; });
    return true;
}

void MutterIdleSource::WatchForInput() {
    QDBusPendingCallWatcher* reply = new QDBusPendingCallWatcher(
        QDBusConnection::sessionBus().asyncCall(Call(QStringLiteral("AddUserActiveWatch"))), this);
    connect(reply, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* r) {
        const QDBusPendingReply<uint> id = *r;
        if (id.isValid()) activeWatch_ = id.value();
        r->deleteLater();
    });
}

void MutterIdleSource::Fired(uint id) {
    if (id == 0) return;
    if (id == idleWatch_) {
        WatchForInput();
        listener_.OnIdle();
    } else if (id == activeWatch_) {
        activeWatch_ = 0;
        listener_.OnActive();
    }
}

} // namespace veska
