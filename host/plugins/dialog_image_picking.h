#pragma once
// Pictures from the user's files. The desktop offers no camera capture.

#include "platform/plugins/image_picking_plugin.h"

#include <QPointer>
#include <QWidget>

namespace host {

class DialogImagePicking final : public platform::ImagePickingPlugin
{
public:
    explicit DialogImagePicking(QWidget *dialogParent);

    // ImageSource::Camera fails with PluginError.
    QCoro::Task<std::optional<QString>> pickImage(platform::ImageSource source) override;

private:
    QPointer<QWidget> m_dialogParent;
};

} // namespace host
