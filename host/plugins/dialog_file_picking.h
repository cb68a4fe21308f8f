#pragma once
// The file picker and the save-as dialog through QFileDialog.

#include "platform/plugins/file_picking_plugin.h"

#include <QPointer>
#include <QWidget>

namespace host {

class DialogFilePicking final : public platform::FilePickingPlugin
{
public:
    explicit DialogFilePicking(QWidget *dialogParent);

    QCoro::Task<QList<platform::PickedFile>> pickFiles(platform::PickFilesOptions options) override;
    // Writes the bytes itself, so that a replaced file holds exactly the
    // new content.
    QCoro::Task<std::optional<QString>> saveFile(platform::SaveFileOptions options) override;

private:
    QPointer<QWidget> m_dialogParent;
};

} // namespace host
