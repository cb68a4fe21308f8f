#pragma once
// Sharing on the desktop, which has no share sheet: a file is opened with
// the system's handler for its type (where the user can save, print or send
// it on), and a text is put on the clipboard.

#include "platform/plugins/share_plugin.h"

namespace host {

class DesktopShare final : public platform::SharePlugin
{
public:
    // Fails with PluginError for a missing file or when nothing opened it.
    QCoro::Task<platform::ShareStatus> shareFiles(QList<platform::SharedFile> files, QString subject,
                                                  QString text) override;
    QCoro::Task<platform::ShareStatus> shareText(QString text, QString subject) override;
};

} // namespace host
