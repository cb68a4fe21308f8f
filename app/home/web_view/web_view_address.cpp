#include "app/home/web_view/web_view_address.h"

using namespace Qt::StringLiterals;

namespace WebViewAddress {

bool isAllowed(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https"_s)
        return true;
    return scheme == u"http"_s && url.host() == u"127.0.0.1"_s;
}

} // namespace WebViewAddress
