#pragma once
// The system clipboard through QClipboard.

#include "platform/plugins/clipboard_plugin.h"

namespace host {

class DesktopClipboard final : public platform::ClipboardPlugin
{
public:
    void setText(const QString &text) override;
    QString text() const override;
};

} // namespace host
