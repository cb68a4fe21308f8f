#pragma once

#include "tests/support/loopback/loopback_server.h"
#include "tools/sample_backend/sample_tokens.h"

#include <QJsonObject>
#include <QStringList>

#include <optional>

struct SampleUser;

// The loopback server with what every sample route needs: the token signer
// and routes that only a signed-in user may call.
class SampleServer : public loopback::LoopbackServer
{
    Q_OBJECT

public:
    using SignedInHandler = std::function<loopback::Answer(const loopback::RecordedRequest &, int userId)>;

    explicit SampleServer(QObject *parent = nullptr);

    SampleTokens &tokens() { return m_tokens; }
    const SampleTokens &tokens() const { return m_tokens; }

    // The id of the user whose valid access token the request carries as its
    // bearer token, or nothing.
    std::optional<int> signedInUser(const loopback::RecordedRequest &request) const;

    // The answer of a sign-in: a fresh access and refresh token for `user`,
    // with the user's name and e-mail.
    loopback::Answer signInAnswer(const SampleUser &user) const;

    // A route that answers 401 unless the request carries a valid access token.
    void handleSignedIn(const QByteArray &method, const QString &pathPattern, SignedInHandler handler);

private:
    SampleTokens m_tokens;
};

// The paged list envelope {count, next, previous, results} of `records` for
// the request's `page` (from 1, default 1) and `page_size` (default 10);
// `next` and `previous` are full addresses or null.
loopback::Answer pagedAnswer(const loopback::RecordedRequest &request, const QList<QJsonObject> &records);

// An XLSX workbook of one sheet: a bold header row and the rows' texts;
// written through a temporary file in `folder`. None when it fails.
std::optional<QByteArray> sampleWorkbook(const QString &sheetName, const QStringList &headers,
                                         const QList<QStringList> &rows, const QString &folder);
