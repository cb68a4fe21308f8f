/*
 * Asks QStandardPaths for each folder at the time of the call and keeps nothing; a folder that
 * cannot be determined comes back as an empty string, except for downloads, where it becomes
 * nullopt.
 */
#include "host/plugins/standard_paths.h"

#include <QDir>
#include <QStandardPaths>

namespace host {

QString StandardPaths::temporaryDirectory() const
{
    return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
}

QString StandardPaths::applicationDocumentsDirectory() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString StandardPaths::applicationSupportDirectory() const
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Succeeds without change when the folder is already there.
    QDir().mkpath(path);
    return path;
}

std::optional<QString> StandardPaths::downloadsDirectory() const
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

} // namespace host
