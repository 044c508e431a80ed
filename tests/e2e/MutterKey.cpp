// mutter-key KEYSYM...: presses and releases each key (an X keysym, decimal
// or 0x hex) through mutter's remote-desktop service on the session bus, the
// only input path a headless mutter offers. The session lives as long as the
// connection, so one process sends all the keys.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QThread>
#include <cstdio>

namespace {

const QString kService = QStringLiteral("org.gnome.Mutter.RemoteDesktop");

bool Call(const QString& path, const QString& interface, const QString& method,
          const QVariantList& args, QDBusMessage* reply = nullptr) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, path, interface, method);
    call.setArguments(args);
    const QDBusMessage answer = QDBusConnection::sessionBus().call(call);
    if (answer.type() == QDBusMessage::ErrorMessage) {
        std::fprintf(stderr, "mutter-key: %s: %s\n", qPrintable(method),
                     qPrintable(answer.errorMessage()));
        return false;
    }
    if (reply != nullptr) *reply = answer;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QDBusMessage created;
    if (!Call(QStringLiteral("/org/gnome/Mutter/RemoteDesktop"), kService,
              QStringLiteral("CreateSession"), {}, &created))
        return 1;
    const QString session = created.arguments().value(0).value<QDBusObjectPath>().path();
    const QString iface = kService + QStringLiteral(".Session");
    if (!Call(session, iface, QStringLiteral("Start"), {})) return 1;
    // The session's keyboard is a new device of the seat: clients bind it
    // when they hear of it, and a key sent before that is lost.
    QThread::msleep(1000);
    for (int i = 1; i < argc; ++i) {
        bool ok = false;
        const uint keysym = QString::fromLocal8Bit(argv[i]).toUInt(&ok, 0);
        if (!ok) {
            std::fprintf(stderr, "mutter-key: '%s' is not a keysym\n", argv[i]);
            return 2;
        }
        for (const bool pressed : {true, false}) {
            if (!Call(session, iface, QStringLiteral("NotifyKeyboardKeysym"),
                      {QVariant::fromValue(keysym), QVariant::fromValue(pressed)}))
                return 1;
            QThread::msleep(50);
        }
    }
    Call(session, iface, QStringLiteral("Stop"), {});
    return 0;
}
