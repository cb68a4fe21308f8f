/*
 * Puts token checks in front of the sample routes and builds the sign-in and paged list answers. A
 * route added through handleSignedIn() reads the bearer token, has signedInUser() verify it and
 * passes the resulting user id to the handler. The tokens checked there come from the same signer
 * that signInAnswer() uses.
 */
#include "tools/sample_backend/sample_server.h"

#include "tools/sample_backend/sample_data.h"

#include <QJsonArray>

using loopback::Answer;
using loopback::RecordedRequest;

SampleServer::SampleServer(QObject *parent)
    : LoopbackServer(parent)
{
}

// Only access tokens count here; a refresh token is refused even while it is valid. The id comes
// from the token alone, without a lookup in the user list.
std::optional<int> SampleServer::signedInUser(const RecordedRequest &request) const
{
    const auto claims = m_tokens.verify(request.bearerToken(), SampleTokens::Kind::Access);
    if (!claims)
        return std::nullopt;
    return claims->userId;
}

Answer SampleServer::signInAnswer(const SampleUser &user) const
{
    return Answer::json(QJsonObject{
        {QStringLiteral("access"), QString::fromLatin1(m_tokens.issue(SampleTokens::Kind::Access, user.id))},
        {QStringLiteral("refresh"), QString::fromLatin1(m_tokens.issue(SampleTokens::Kind::Refresh, user.id))},
        {QStringLiteral("name"), user.fullName()},
        {QStringLiteral("email"), user.email},
        {QStringLiteral("expires_in"), SampleTokens::kAccessLifetime},
    });
}

// The stored wrapper owns the moved handler and keeps `this`. It answers 401 with one text for no
// token and another for a token that fails verification, and in both cases the handler does not
// run.
void SampleServer::handleSignedIn(const QByteArray &method, const QString &pathPattern, SignedInHandler handler)
{
    handle(method, pathPattern, [this, handler = std::move(handler)](const RecordedRequest &request) {
        if (request.bearerToken().isEmpty())
            return Answer::detail(401, QStringLiteral("Authentication credentials were not provided."));
        const auto userId = signedInUser(request);
        if (!userId)
            return Answer::detail(401, QStringLiteral("Given token not valid for any token type"));
        return handler(request, *userId);
    });
}

Answer pagedAnswer(const RecordedRequest &request, const QList<QJsonObject> &records)
{
    bool ok = false;
    // Missing, non-numeric and non-positive values fall back to the defaults; page_size has no
    // upper limit here.
    qsizetype page = request.queryValue(QStringLiteral("page")).toLongLong(&ok);
    if (!ok || page < 1)
        page = 1;
    qsizetype pageSize = request.queryValue(QStringLiteral("page_size")).toLongLong(&ok);
    if (!ok || pageSize < 1)
        pageSize = 10;

    const qsizetype count = records.size();
    // Both bounds are capped at the count. For 25 records, page 3 of size 10 covers 20 to 24,
    // while page 4 starts at 25 and is empty.
    const qsizetype first = std::min((page - 1) * pageSize, count);
    const qsizetype last = std::min(first + pageSize, count);
    QJsonArray results;
    for (qsizetype i = first; i < last; ++i)
        results.append(records[i]);

    const QByteArray host = request.header("Host");
    const auto pageAddress = [&](qsizetype number) -> QJsonValue {
        // Works on a copy of the query and swaps only the page, so page_size and other parameters
        // carry over to the neighbouring page. The host is the one the client itself sent.
        QUrlQuery query = request.query;
        query.removeAllQueryItems(QStringLiteral("page"));
        query.addQueryItem(QStringLiteral("page"), QString::number(number));
        return QStringLiteral("http://%1%2?%3")
            .arg(QString::fromLatin1(host), request.path, query.toString(QUrl::FullyEncoded));
    };
    return Answer::json(QJsonObject{
        {QStringLiteral("count"), count},
        {QStringLiteral("next"), last < count ? pageAddress(page + 1) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("previous"), page > 1 ? pageAddress(page - 1) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("results"), results},
    });
}
