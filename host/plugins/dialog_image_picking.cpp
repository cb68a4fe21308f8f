/*
 * Offers a file dialog limited to common image extensions and returns the chosen path, or nothing
 * when the user cancels; the picture itself is not opened or checked here.
 */
#include "host/plugins/dialog_image_picking.h"

#include "host/plugins/file_dialogs.h"
#include "platform/plugins/plugin_error.h"

#include <QFileDialog>

namespace host {

DialogImagePicking::DialogImagePicking(QWidget *dialogParent)
    : m_dialogParent(dialogParent)
{
}

QCoro::Task<std::optional<QString>> DialogImagePicking::pickImage(platform::ImageSource source)
{
    // Refused before a dialog is created, so this path leaves nothing to delete.
    if (source == platform::ImageSource::Camera)
        throw platform::PluginError("No camera capture is available on this platform");
    auto *dialog = new QFileDialog(m_dialogParent);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(nameFilter(QStringLiteral("Images"), {QStringLiteral("png"), QStringLiteral("jpg"),
                                                                QStringLiteral("jpeg"), QStringLiteral("gif"),
                                                                QStringLiteral("bmp"), QStringLiteral("webp")}));
    co_return co_await runSingleFileDialog(dialog);
}

} // namespace host
