#include "host/session_bus.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace host {

bool sessionBusReachable(const QProcessEnvironment &environment)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    if (!environment.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")).isEmpty())
        return true;
    const QString runtimeDir = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    if (!runtimeDir.isEmpty() && QFileInfo::exists(QDir(runtimeDir).filePath(QStringLiteral("bus"))))
        return true;
    // Without an address the bus libraries start a bus of their own through
    // dbus-launch (from the PATH, or from the folder they were built with).
    QStringList folders = environment.value(QStringLiteral("PATH")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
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

void failSessionBusAtOnceWhereUnreachable()
{
    if (!sessionBusReachable())
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null"); // not a socket: refused at once
}

} // namespace host
