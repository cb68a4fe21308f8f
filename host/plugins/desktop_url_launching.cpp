/*
 * Filters addresses through one scheme list for both canLaunch() and launch(), so a refused
 * address never reaches QDesktopServices.
 */
#include "host/plugins/desktop_url_launching.h"

#include <QDesktopServices>

#include <array>

namespace host {

bool DesktopUrlLaunching::isLaunchable(const QUrl &url)
{
    static constexpr std::array kSchemes{"http", "https", "mailto", "tel", "sms", "whatsapp"};
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    for (const char *allowed : kSchemes) {
        if (scheme == QLatin1String(allowed))
            return (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || !url.host().isEmpty();
    }
    return false;
}

QCoro::Task<bool> DesktopUrlLaunching::canLaunch(QUrl url)
{
    co_return isLaunchable(url);
}

QCoro::Task<bool> DesktopUrlLaunching::launch(QUrl url, platform::LaunchMode)
{
    co_return isLaunchable(url) && QDesktopServices::openUrl(url);
}

} // namespace host
