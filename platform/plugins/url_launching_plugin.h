#pragma once
// Opening addresses (web, mailto:, tel:, app links) outside the application.

#include <QCoro/QCoroTask>
#include <QUrl>

namespace platform {

enum class LaunchMode {
    PlatformDefault,
    ExternalApplication,
    InAppWebView,
};

class UrlLaunchingPlugin
{
public:
    static constexpr const char *kChannel = "url_launching";

    virtual ~UrlLaunchingPlugin() = default;

    virtual QCoro::Task<bool> canLaunch(QUrl url) = 0;
    // True when something opened the address; false when it was refused.
    virtual QCoro::Task<bool> launch(QUrl url, LaunchMode mode) = 0;
};

} // namespace platform
