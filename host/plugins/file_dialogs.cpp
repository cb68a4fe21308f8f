/*
 * Builds filter strings, runs dialogs and moves file contents for the dialog-based plug-ins. A
 * caller creates and configures a QFileDialog, then passes it to runFileDialog(), which takes over
 * its deletion; the caller must not use it afterwards. Failures to read or write file contents
 * become PluginError.
 */
#include "host/plugins/file_dialogs.h"

#include "platform/plugins/plugin_error.h"

#include <QCoro/QCoroSignal>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>

namespace host {

QString nameFilter(const QString &label, const QStringList &extensions)
{
    QStringList patterns;
    for (QString extension : extensions) {
        if (extension.startsWith(u'.'))
            extension.remove(0, 1);
        // Both ".png" and "png" give "*.png"; an entry that is empty or just "." is dropped.
        if (!extension.isEmpty())
            patterns.append(QStringLiteral("*.") + extension);
    }
    if (patterns.isEmpty())
        patterns.append(QStringLiteral("*"));
    const QString joined = patterns.join(u' ');
    return label.isEmpty() ? QStringLiteral("(%1)").arg(joined) : QStringLiteral("%1 (%2)").arg(label, joined);
}

QCoro::Task<QStringList> runFileDialog(QFileDialog *dialog)
{
    // The dialog can be destroyed during the wait, for example along with its parent, so it is
    // touched afterwards only through this guard.
    QPointer<QFileDialog> guard(dialog);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    const std::optional<int> result = co_await qCoro(dialog, &QDialog::finished);
    if (!guard)
        co_return QStringList();
    const QStringList selected = result == QDialog::Accepted ? guard->selectedFiles() : QStringList();
    guard->deleteLater();
    co_return selected;
}

QCoro::Task<std::optional<QString>> runSingleFileDialog(QFileDialog *dialog)
{
    const QStringList paths = co_await runFileDialog(dialog);
    co_return paths.isEmpty() ? std::nullopt : std::optional<QString>(paths.first());
}

platform::PickedFile pickedFile(const QString &path, bool withData)
{
    const QFileInfo info(path);
    platform::PickedFile file;
    file.name = info.fileName();
    file.path = info.absoluteFilePath();
    file.size = info.size();
    if (withData) {
        QFile reader(path);
        if (!reader.open(QIODevice::ReadOnly))
            throw platform::PluginError(QStringLiteral("Could not read %1: %2").arg(file.name, reader.errorString()));
        file.bytes = reader.readAll();
        // Replaces the file system's size, so that size and bytes agree even if the file changed
        // in between.
        file.size = file.bytes.size();
    }
    return file;
}

void writeFileReplacing(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // The checks stop at the first failure; without a commit() QSaveFile drops its temporary file
    // and the old content stays.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw platform::PluginError(
            QStringLiteral("Could not write %1: %2").arg(QFileInfo(path).fileName(), file.errorString()));
}

} // namespace host
