/*
 * Hands files to the system's default applications and text to the clipboard, so Success means
 * handed over, not that anything was sent on; subjects and accompanying text are ignored.
 */
#include "host/plugins/desktop_share.h"

#include "platform/plugins/plugin_error.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

namespace host {

QCoro::Task<platform::ShareStatus> DesktopShare::shareFiles(QList<platform::SharedFile> files, QString, QString)
{
    if (files.isEmpty())
        throw platform::PluginError("There is nothing to share");
    // Files are handled in turn: if the second of three is missing, the first is already open when
    // the error is thrown.
    for (const platform::SharedFile &file : files) {
        const QFileInfo info(file.path);
        const QString name = file.name.isEmpty() ? info.fileName() : file.name;
        if (!info.isFile())
            throw platform::PluginError(QStringLiteral("The file to share does not exist: %1").arg(name));
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath())))
            throw platform::PluginError(QStringLiteral("No application could open %1").arg(name));
    }
    co_return platform::ShareStatus::Success;
}

QCoro::Task<platform::ShareStatus> DesktopShare::shareText(QString text, QString)
{
    QGuiApplication::clipboard()->setText(text);
    co_return platform::ShareStatus::Success;
}

} // namespace host
