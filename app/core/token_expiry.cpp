/*
 * Reads the expiry out of an access token's middle part and compares it with a given time.
 * tokenExpiry() gives nothing at the first step that fails, and isTokenExpired() turns that into
 * "expired".
 */
#include "app/core/token_expiry.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

std::optional<QDateTime> tokenExpiry(const QString &token)
{
    // split() keeps empty parts, so "a.b." still counts as three.
    const QStringList parts = token.trimmed().split(u'.');
    if (parts.size() != 3 || parts.at(1).isEmpty())
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(
        parts.at(1).toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument payload = QJsonDocument::fromJson(*decoded, &error);
    if (error.error != QJsonParseError::NoError || !payload.isObject())
        return std::nullopt;
    const QJsonValue exp = payload.object().value(QLatin1String("exp"));
    if (!exp.isDouble())
        return std::nullopt;
    // Limited to what QDateTime can hold in milliseconds, with room to spare.
    const double seconds = exp.toDouble();
    // 1e14 seconds become 1e17 milliseconds, well inside qint64's range of about 9.2e18, so
    // llround() below cannot overflow.
    constexpr double kLimit = 1e14;
    if (!std::isfinite(seconds) || std::abs(seconds) > kLimit)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(seconds * 1000.0)), Qt::UTC);
}

bool isTokenExpired(const QString &token, const QDateTime &now)
{
    const std::optional<QDateTime> expiry = tokenExpiry(token);
    return !expiry || now > *expiry;
}
