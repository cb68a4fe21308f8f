/*
 * Sorts an address by its scheme and host into opening inside the application, opening outside it
 * or refusal, which is also the answer when no rule fits.
 */
#include "app/home/web_view/web_view_address.h"

using namespace Qt::StringLiterals;

namespace WebViewAddress {

WebViewTarget classify(const QUrl &url)
{
    if (!url.isValid() || url.isRelative())
        return WebViewTarget::Refused;
    const QString scheme = url.scheme().toLower();
    // These schemes carry no host, so they are settled before the host test, by their path: a bare
    // "mailto:" is refused.
    if (scheme == u"mailto"_s || scheme == u"tel"_s)
        return url.path().isEmpty() ? WebViewTarget::Refused : WebViewTarget::External;
    if (url.host().isEmpty())
        return WebViewTarget::Refused;
    if (scheme == u"https"_s)
        return WebViewTarget::InApp;
    if (scheme == u"http"_s)
        return url.host() == u"127.0.0.1"_s ? WebViewTarget::InApp : WebViewTarget::External;
    return WebViewTarget::Refused;
}

} // namespace WebViewAddress
