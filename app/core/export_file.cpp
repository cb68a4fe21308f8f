/*
 * Asks the user where to save an export, then writes the bytes through a QSaveFile, and builds
 * time-stamped names to suggest. Cancelling ends with an empty result, while failures are thrown.
 */
#include "app/core/export_file.h"

#include "platform/plugins/file_selection_plugin.h"
#include "platform/plugins/plugin_registry.h"

#include <QDateTime>
#include <QSaveFile>

#include <stdexcept>

// Both parameters are taken by value so that the coroutine owns them while it waits for the
// dialog.
QCoro::Task<std::optional<QString>> saveExportFile(QByteArray bytes, ExportFileRequest request)
{
    platform::PluginRegistry *registry = platform::PluginRegistry::instance();
    if (!registry)
        throw std::runtime_error("no plug-in registry");
    auto &files = registry->get<platform::FileSelectionPlugin>();
    platform::SaveLocationOptions options;
    options.dialogTitle = request.dialogTitle;
    options.acceptedTypes = {{request.typeName, {request.extension}}};
    options.suggestedName = request.suggestedName;
    options.confirmButtonText = QStringLiteral("Save");
    auto asking = files.saveLocation(options);
    const std::optional<QString> path = co_await asking;
    if (!path)
        co_return std::nullopt;
    // QSaveFile writes to a temporary file and puts it in place only in commit(). Each throw
    // before that discards the temporary file.
    QSaveFile file(*path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(file.errorString().toStdString());
    // A short write counts as a failure too.
    if (file.write(bytes) != bytes.size())
        throw std::runtime_error(file.errorString().toStdString());
    if (!file.commit())
        throw std::runtime_error(file.errorString().toStdString());
    co_return path;
}

QString exportFileName(const QString &prefix, const QDateTime &localTime, const QString &extension)
{
    // Each part is zero-padded and the hour runs from 00 to 23, so names with the same prefix sort
    // by time.
    return prefix + u'_' + localTime.toString(QStringLiteral("yyyyMMdd_HHmmss")) + u'.' + extension;
}
