/*
 * Builds the sign-up link from the configured web address and an invitation code, either a given
 * one or the stored one.
 */
#include "app/invitations/invite_link.h"

#include "app/core/box_store.h"
#include "app/core/env_settings.h"

#include "platform/stores/key_value_store.h"
#include "platform/url/query.h"

#include <QUrl>

using namespace Qt::StringLiterals;

QString inviteSignupLink(const QString &inviteCode)
{
    QString base = EnvSettings::value(u"WEB_APP_URL"_s).value_or(QString()).trimmed();
    // All trailing slashes go, because the path added below brings its own.
    while (base.endsWith(u'/'))
        base.chop(1);
    const QUrl address(base);
    const QString scheme = address.scheme().toLower();
    // A missing setting became empty text above and fails here for want of a host.
    if (!address.isValid() || address.host().isEmpty() || (scheme != u"https" && scheme != u"http"))
        return {};
    return base + u"/auth/signup?invite_code="_s + platform::url::componentEncode(inviteCode);
}

QString defaultInviteUrl()
{
    return inviteSignupLink(BoxStore::store().getString(BoxKeys::invitationCode).value_or(QString()));
}
