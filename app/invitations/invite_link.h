#pragma once

// The shareable sign-up link: the web application's address (WEB_APP_URL),
// "/auth/signup?invite_code=" and an invitation code. Empty when the setting
// is missing or is not an http(s) address, so nothing else is ever shared.

#include <QString>

QString inviteSignupLink(const QString &inviteCode);
// The link with the signed-in user's own code (box store `invitationCode`).
QString defaultInviteUrl();
