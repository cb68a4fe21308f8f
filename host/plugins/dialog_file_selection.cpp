/*
 * Builds a QFileDialog for each request and returns only the chosen paths; no file is read or
 * written here. The two open calls share openDialog() and differ in file mode, while the save and
 * folder calls set up their own dialog. Each dialog then goes to runFileDialog() or
 * runSingleFileDialog(), which shows it, waits and deletes it. Cancelling gives an empty list or
 * no path.
 */
#include "host/plugins/dialog_file_selection.h"

#include "host/plugins/file_dialogs.h"

#include <QFileDialog>

namespace host {

namespace {

// Keeps one filter per group, in order; a group without extensions becomes a filter that matches
// every file.
QStringList nameFilters(const QList<platform::FileTypeGroup> &groups)
{
    QStringList filters;
    for (const platform::FileTypeGroup &group : groups)
        filters.append(nameFilter(group.label, group.extensions));
    return filters;
}

QFileDialog *openDialog(QWidget *parent, const platform::OpenFileOptions &options, QFileDialog::FileMode mode)
{
    auto *dialog = new QFileDialog(parent, QString(), options.initialDirectory);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(mode);
    if (!options.acceptedTypes.isEmpty())
        dialog->setNameFilters(nameFilters(options.acceptedTypes));
    if (!options.confirmButtonText.isEmpty())
        dialog->setLabelText(QFileDialog::Accept, options.confirmButtonText);
    return dialog;
}

} // namespace

// The parent is kept in a QPointer, so once it is destroyed it reads as null and later dialogs
// open without one.
DialogFileSelection::DialogFileSelection(QWidget *dialogParent)
    : m_dialogParent(dialogParent)
{
}

QCoro::Task<std::optional<QString>> DialogFileSelection::openFile(platform::OpenFileOptions options)
{
    co_return co_await runSingleFileDialog(openDialog(m_dialogParent, options, QFileDialog::ExistingFile));
}

QCoro::Task<QStringList> DialogFileSelection::openFiles(platform::OpenFileOptions options)
{
    co_return co_await runFileDialog(openDialog(m_dialogParent, options, QFileDialog::ExistingFiles));
}

QCoro::Task<std::optional<QString>> DialogFileSelection::saveLocation(platform::SaveLocationOptions options)
{
    auto *dialog = new QFileDialog(m_dialogParent, options.dialogTitle, options.initialDirectory);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    if (!options.acceptedTypes.isEmpty()) {
        dialog->setNameFilters(nameFilters(options.acceptedTypes));
        // The suffix comes from the first group only: with {xlsx, csv} first, a typed "budget"
        // comes back as "budget.xlsx". If that group has no extensions, no suffix is set.
        const QStringList &extensions = options.acceptedTypes.first().extensions;
        if (!extensions.isEmpty())
            dialog->setDefaultSuffix(extensions.first());
    }
    if (!options.suggestedName.isEmpty())
        dialog->selectFile(options.suggestedName);
    if (!options.confirmButtonText.isEmpty())
        dialog->setLabelText(QFileDialog::Accept, options.confirmButtonText);
    co_return co_await runSingleFileDialog(dialog);
}

QCoro::Task<std::optional<QString>> DialogFileSelection::directoryPath(QString initialDirectory,
                                                                      QString confirmButtonText)
{
    auto *dialog = new QFileDialog(m_dialogParent, QString(), initialDirectory);
    dialog->setFileMode(QFileDialog::Directory);
    // Takes effect only in Directory mode, which is set above.
    dialog->setOption(QFileDialog::ShowDirsOnly);
    if (!confirmButtonText.isEmpty())
        dialog->setLabelText(QFileDialog::Accept, confirmButtonText);
    co_return co_await runSingleFileDialog(dialog);
}

} // namespace host
