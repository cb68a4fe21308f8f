#pragma once
// Opens addresses with the system's handler for their scheme.

#include "platform/plugins/url_launching_plugin.h"

namespace host {

class DesktopUrlLaunching final : public platform::UrlLaunchingPlugin
{
public:
    // Addresses come from records on the server, so only the schemes that
    // the application opens are handed to the system: web pages, mail, the
    // dialler, messages and WhatsApp. Anything else (file:, custom protocol
    // handlers) could start a local program and is refused.
    static bool isLaunchable(const QUrl &url);

    QCoro::Task<bool> canLaunch(QUrl url) override;
    // Every mode opens the address outside the application: the desktop has
    // no in-app browser view here.
    QCoro::Task<bool> launch(QUrl url, platform::LaunchMode mode) override;
};

} // namespace host
