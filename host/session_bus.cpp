/*
 * Judges from the environment whether a session bus can be reached, and on that basis asks the bus
 * whether a credential store or a status notifier host is present. The environment comes first, so
 * that no connection is tried where none can succeed. The process-wide answers are kept in
 * function statics, so a service that appears later goes unnoticed.
 */
#include "host/session_bus.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef RIVEVAD_HOST_HAS_DBUS
#include <QDBusConnection>
#include <QDBusMessage>

#include <optional>
#endif

namespace host {

bool sessionBusReachable(const QProcessEnvironment &environment)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    // Any non-empty address counts; no connection is tried here.
    if (!environment.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")).isEmpty())
        return true;
    const QString runtimeDir = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    // With XDG_RUNTIME_DIR set to /run/user/1000, this looks for /run/user/1000/bus.
    if (!runtimeDir.isEmpty() && QFileInfo::exists(QDir(runtimeDir).filePath(QStringLiteral("bus"))))
        return true;
    // Without an address the bus libraries start a bus of their own through
    // dbus-launch (from the PATH, or from the folder they were built with).
    QStringList folders = environment.value(QStringLiteral("PATH")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // Searched even where PATH is empty or leaves it out.
    folders.append(QStringLiteral("/usr/bin"));
    return !QStandardPaths::findExecutable(QStringLiteral("dbus-launch"), folders).isEmpty();
#else
    Q_UNUSED(environment);
    return true;
#endif
}

bool sessionBusReachable()
{
    static const bool reachable = sessionBusReachable(QProcessEnvironment::systemEnvironment());
    return reachable;
}

bool credentialStoreListed(const QStringList &registered, const QStringList &activatable)
{
    static const QStringList stores{QStringLiteral("org.freedesktop.secrets"), QStringLiteral("org.gnome.keyring"),
                                    QStringLiteral("org.kde.kwalletd6"), QStringLiteral("org.kde.kwalletd5"),
                                    QStringLiteral("org.kde.kwalletd")};
    for (const QString &name : stores) {
        // A store that is not running but can be started counts too: with nothing registered and
        // org.kde.kwalletd5 activatable, the fourth name matches.
        if (registered.contains(name) || activatable.contains(name))
            return true;
    }
    return false;
}

bool credentialStoreReachable()
{
#ifdef RIVEVAD_HOST_HAS_DBUS
    // The initialiser runs once; threads that arrive meanwhile wait for it instead of asking
    // again.
    static const bool reachable = [] {
        if (!sessionBusReachable())
            return false;
        // Plain messages on the connection (which any thread may use), not
        // the bus's shared interface object.
        const QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return false;
        const auto names = [&bus](const char *method) {
            const QDBusMessage reply = bus.call(QDBusMessage::createMethodCall(
                QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                QStringLiteral("org.freedesktop.DBus"), QString::fromLatin1(method)));
            // An error reply or one without arguments gives nullopt, which differs from an empty
            // list: that is an answer, and it names no store.
            return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
                       ? std::optional<QStringList>(reply.arguments().constFirst().toStringList())
                       : std::nullopt;
        };
        const std::optional<QStringList> registered = names("ListNames");
        const std::optional<QStringList> activatable = names("ListActivatableNames");
        // A bus that does not answer the question is left to the store itself.
        if (!registered || !activatable)
            return true;
        return credentialStoreListed(*registered, *activatable);
    }();
    return reachable;
#else
    // Without D-Bus support the names cannot be asked for, so a reachable bus is taken as enough.
    return sessionBusReachable();
#endif
}

bool trayMessagesDrawMarkup()
{
#ifdef RIVEVAD_HOST_HAS_DBUS
    static const bool markup = [] {
        if (!sessionBusReachable())
            return false;
        const QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return false;
        QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                          QStringLiteral("/org/freedesktop/DBus"),
                                                          QStringLiteral("org.freedesktop.DBus"),
                                                          QStringLiteral("NameHasOwner"));
        ask << QStringLiteral("org.kde.StatusNotifierWatcher");
        const QDBusMessage reply = bus.call(ask);
        // Only a true answer from the bus counts; an error reads as no markup.
        return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
               && reply.arguments().constFirst().toBool();
    }();
    return markup;
#else
    return false;
#endif
}

void failSessionBusAtOnceWhereUnreachable()
{
    // The check also fixes the cached answer before the variable is set. Read for the first time
    // afterwards, the non-empty address would make the bus look reachable.
    if (!sessionBusReachable())
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null"); // not a socket: refused at once
}

} // namespace host
