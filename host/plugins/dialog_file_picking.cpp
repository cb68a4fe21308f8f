/*
 * Sets up a QFileDialog from the given options, waits in runFileDialog() and turns the chosen
 * paths into results. Picking collects file details, and the bytes on demand, through
 * pickedFile(); saving writes the bytes before it returns the path. Cancelling gives an empty list
 * or no path, while a failed read or write ends in PluginError.
 */
#include "host/plugins/dialog_file_picking.h"

#include "host/plugins/file_dialogs.h"

#include <QFileDialog>

namespace host {

DialogFilePicking::DialogFilePicking(QWidget *dialogParent)
    : m_dialogParent(dialogParent)
{
}

QCoro::Task<QList<platform::PickedFile>> DialogFilePicking::pickFiles(platform::PickFilesOptions options)
{
    auto *dialog = new QFileDialog(m_dialogParent, options.dialogTitle);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(options.allowMultiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    if (!options.allowedExtensions.isEmpty())
        dialog->setNameFilter(nameFilter(QString(), options.allowedExtensions));
    const QStringList paths = co_await runFileDialog(dialog);
    QList<platform::PickedFile> files;
    for (const QString &path : paths)
        files.append(pickedFile(path, options.withData));
    co_return files;
}

QCoro::Task<std::optional<QString>> DialogFilePicking::saveFile(platform::SaveFileOptions options)
{
    auto *dialog = new QFileDialog(m_dialogParent, options.dialogTitle);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    if (!options.allowedExtensions.isEmpty()) {
        dialog->setNameFilter(nameFilter(QString(), options.allowedExtensions));
        // A name typed without an extension gets the first allowed one: with xlsx and csv,
        // "report" is saved as "report.xlsx".
        dialog->setDefaultSuffix(options.allowedExtensions.first());
    }
    if (!options.fileName.isEmpty())
        dialog->selectFile(options.fileName);
    const QStringList paths = co_await runFileDialog(dialog);
    if (paths.isEmpty())
        co_return std::nullopt;
    writeFileReplacing(paths.first(), options.bytes);
    co_return paths.first();
}

} // namespace host
