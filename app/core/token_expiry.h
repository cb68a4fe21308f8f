#pragma once

// Expiry of a signed access token: three parts joined by dots, the middle one
// base64url-encoded JSON whose numeric `exp` is the expiry in seconds since
// the epoch.

#include "platform/clock/clock.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The expiry instant; nothing when the token cannot be decoded (not three
// parts, a payload that is not a JSON object, no numeric `exp`).
std::optional<QDateTime> tokenExpiry(const QString &token);

// True once `now` is after the expiry (at the exact instant the token is
// still valid). A token that cannot be decoded counts as expired.
bool isTokenExpired(const QString &token, const QDateTime &now = platform::Clock::currentDateTimeUtc());
