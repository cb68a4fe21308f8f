/*
 * Takes the extension from the name alone: "Data.tar.GZ" gives "gz".
 */
#include "platform/plugins/file_picking_plugin.h"

#include <QFileInfo>

namespace platform {

QString PickedFile::extension() const
{
    return QFileInfo(name).suffix().toLower();
}

} // namespace platform
