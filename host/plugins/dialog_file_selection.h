#pragma once
// File selection through the native open, save-as and folder dialogs.

#include "platform/plugins/file_selection_plugin.h"

#include <QPointer>
#include <QWidget>

namespace host {

class DialogFileSelection final : public platform::FileSelectionPlugin
{
public:
    // Dialogs open over `dialogParent` (window-modal) while it exists.
    explicit DialogFileSelection(QWidget *dialogParent);

    QCoro::Task<std::optional<QString>> openFile(platform::OpenFileOptions options) override;
    QCoro::Task<QStringList> openFiles(platform::OpenFileOptions options) override;
    QCoro::Task<std::optional<QString>> saveLocation(platform::SaveLocationOptions options) override;
    QCoro::Task<std::optional<QString>> directoryPath(QString initialDirectory, QString confirmButtonText) override;

private:
    QPointer<QWidget> m_dialogParent;
};

} // namespace host
