#pragma once

#include <QByteArray>

#include <functional>
#include <optional>

// Signed tokens in the usual three-part form "header.payload.signature"
// (base64url, HMAC-SHA256). The payload carries `token_type`, `user_id`,
// `iat`, `exp` and a random `jti`, so the client can read the expiry.
class SampleTokens
{
public:
    enum class Kind { Access, Refresh };

    struct Claims
    {
        Kind kind = Kind::Access;
        int userId = 0;
        qint64 expiresAt = 0;
    };

    // Seconds since the epoch; replaceable so that expiry can be tested.
    using Clock = std::function<qint64()>;

    static constexpr qint64 kAccessLifetime = 60 * 60;             // 1 hour
    static constexpr qint64 kRefreshLifetime = 7 * 24 * 60 * 60;   // 7 days

    // Signs with a random key made for this run: tokens do not outlive the process.
    SampleTokens();

    QByteArray issue(Kind kind, int userId) const;
    // The claims of a token this instance signed, of the given kind, not yet expired.
    std::optional<Claims> verify(QByteArrayView token, Kind expected) const;

    void setClock(Clock clock);
    qint64 now() const { return m_clock(); }

private:
    QByteArray sign(QByteArrayView signingInput) const;

    QByteArray m_key;
    Clock m_clock;
};
