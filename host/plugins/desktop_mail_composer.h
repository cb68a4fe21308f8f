#pragma once
// The desktop's mail hand-off: a mailto: address (recipients, cc, bcc,
// subject and a plain body, each part percent-encoded) opened with the
// system's mail program. A mailto: address cannot carry attachments, so
// each attached file is opened beside it for the user to attach.

#include "platform/plugins/mail_composer_plugin.h"

#include <QUrl>

#include <functional>

namespace host {

class DesktopMailComposer final : public platform::MailComposerPlugin
{
public:
    using Opener = std::function<bool(const QUrl &)>;

    // `open` hands an address to the system (QDesktopServices by default).
    explicit DesktopMailComposer(Opener open = {});

    // Fails with PluginError when no mail program took the address or an
    // attachment is missing or could not be opened.
    QCoro::Task<void> compose(platform::MailMessage message) override;

    static QUrl mailtoUrl(const platform::MailMessage &message);

private:
    Opener m_open;
};

} // namespace host
