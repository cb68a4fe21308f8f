/*
 * Issues and verifies signed tokens in the JWT form header.payload.signature, using HMAC-SHA256.
 * issue() signs the encoded header and payload, and verify() recomputes that signature over the
 * same text before it reads any claim. Both depend on the key drawn in the constructor, so a token
 * is accepted only by an object holding the same key.
 */
#include "tools/sample_backend/sample_tokens.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace {

constexpr auto kBase64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QByteArray base64Url(const QByteArray &bytes)
{
    return bytes.toBase64(kBase64Url);
}

// The abort flag makes a character outside the alphabet a failure; by default the decoder would
// skip it.
std::optional<QByteArray> fromBase64Url(QByteArrayView text)
{
    auto decoded = QByteArray::fromBase64Encoding(text.toByteArray(),
                                                  kBase64Url | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

// The buffer may start uninitialized because generate() overwrites each byte from the system's
// random source.
QByteArray randomBytes(qsizetype count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return bytes;
}

QString kindName(SampleTokens::Kind kind)
{
    return kind == SampleTokens::Kind::Access ? QStringLiteral("access") : QStringLiteral("refresh");
}

// Compares without an early exit, so the time taken tells nothing about the signature.
bool sameBytes(QByteArrayView a, QByteArrayView b)
{
    // The early return reveals only a difference in length; the contents are compared in full by
    // collecting the differing bits of each pair.
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace

// Each object draws its own 32-byte key, so tokens do not carry over to a new instance, for
// example after a restart. The default clock counts whole seconds, the unit of "iat" and "exp".
SampleTokens::SampleTokens()
    : m_key(randomBytes(32))
    , m_clock([] { return QDateTime::currentSecsSinceEpoch(); })
{
}

void SampleTokens::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

QByteArray SampleTokens::sign(QByteArrayView signingInput) const
{
    return QMessageAuthenticationCode::hash(signingInput.toByteArray(), m_key, QCryptographicHash::Sha256);
}

QByteArray SampleTokens::issue(Kind kind, int userId) const
{
    // The clock is read once, so "exp" minus "iat" is exactly the lifetime.
    const qint64 issuedAt = now();
    const qint64 lifetime = kind == Kind::Access ? kAccessLifetime : kRefreshLifetime;
    const QJsonObject header{{QStringLiteral("alg"), QStringLiteral("HS256")},
                             {QStringLiteral("typ"), QStringLiteral("JWT")}};
    // The random "jti" makes two tokens differ even when they are issued to the same user within
    // the same second.
    const QJsonObject payload{{QStringLiteral("token_type"), kindName(kind)},
                              {QStringLiteral("user_id"), userId},
                              {QStringLiteral("iat"), issuedAt},
                              {QStringLiteral("exp"), issuedAt + lifetime},
                              {QStringLiteral("jti"), QString::fromLatin1(randomBytes(16).toHex())}};
    const QByteArray signingInput = base64Url(QJsonDocument(header).toJson(QJsonDocument::Compact)) + '.'
        + base64Url(QJsonDocument(payload).toJson(QJsonDocument::Compact));
    return signingInput + '.' + base64Url(sign(signingInput));
}

std::optional<SampleTokens::Claims> SampleTokens::verify(QByteArrayView token, Kind expected) const
{
    const qsizetype firstDot = token.indexOf('.');
    const qsizetype lastDot = token.lastIndexOf('.');
    // Demands exactly two dots and a non-empty header: "abc" and "a.b" fail, and so does
    // "a.b.c.d".
    if (firstDot <= 0 || lastDot == firstDot || token.sliced(firstDot + 1, lastDot - firstDot - 1).contains('.'))
        return std::nullopt;

    // The signature covers everything before the last dot and is checked first, so the payload is
    // parsed only if it was signed with this key. The header's "alg" is not consulted.
    const auto signature = fromBase64Url(token.sliced(lastDot + 1));
    if (!signature || !sameBytes(*signature, sign(token.first(lastDot))))
        return std::nullopt;

    const auto payloadBytes = fromBase64Url(token.sliced(firstDot + 1, lastDot - firstDot - 1));
    if (!payloadBytes)
        return std::nullopt;
    // Malformed JSON gives an empty object, whose missing token_type matches neither kind. This
    // check also keeps a refresh token from passing as an access token.
    const QJsonObject payload = QJsonDocument::fromJson(*payloadBytes).object();
    if (payload.value(QStringLiteral("token_type")).toString() != kindName(expected))
        return std::nullopt;

    Claims claims;
    claims.kind = expected;
    claims.userId = payload.value(QStringLiteral("user_id")).toInt();
    claims.expiresAt = payload.value(QStringLiteral("exp")).toInteger();
    // Missing claims read as 0 and are rejected here. A token is already expired in the second its
    // "exp" names.
    if (claims.userId <= 0 || claims.expiresAt <= now())
        return std::nullopt;
    return claims;
}
