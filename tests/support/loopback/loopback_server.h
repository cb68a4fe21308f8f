#pragma once

#include "tests/support/loopback/answer.h"
#include "tests/support/loopback/recorded_request.h"

#include <QObject>
#include <QTcpServer>
#include <QUrl>

#include <functional>
#include <memory>

namespace loopback {

// An HTTP/1.1 server on 127.0.0.1 that answers from a script and records
// every request. Routes are matched by method and path (the query is not part
// of the match); a path segment "*" matches any one non-empty segment. An
// exact route wins over one with wildcards, and a later route with the same
// method and pattern replaces the earlier one. Unmatched requests get 404
// {"detail": "Not found."}.
//
// Each connection is served on its own, so answers to concurrent requests may
// finish in any order; on one connection they keep the order of the requests.
class LoopbackServer : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<Answer(const RecordedRequest &)>;

    explicit LoopbackServer(QObject *parent = nullptr);
    ~LoopbackServer() override;

    // Listens on 127.0.0.1; port 0 lets the system pick a free one.
    bool listen(quint16 port = 0);
    void close();
    bool isListening() const;
    QString errorString() const;

    quint16 port() const;
    QUrl baseUrl() const;                        // http://127.0.0.1:<port>
    QString url(const QString &pathAndQuery) const;  // baseUrl text followed by the path

    void answer(const QByteArray &method, const QString &pathPattern, Answer answer);
    // Each request takes the next answer; the last one repeats.
    void answerSequence(const QByteArray &method, const QString &pathPattern, QList<Answer> answers);
    void handle(const QByteArray &method, const QString &pathPattern, Handler handler);
    void removeRoute(const QByteArray &method, const QString &pathPattern);
    void clearRoutes();

    const QList<RecordedRequest> &requests() const { return m_requests; }
    QList<RecordedRequest> requestsTo(const QByteArray &method, const QString &path) const;
    qsizetype countOf(const QByteArray &method, const QString &path) const;
    // The most recent request; a default record when none came yet.
    RecordedRequest lastRequest() const;
    void clearRequests();
    // How many answers have gone out in full (a delayed one once its delay
    // is over, a stream once its last chunk is written).
    qsizetype answersSent() const { return m_answersSent; }

    // Records the request and gives the scripted answer. Called by the
    // connections; exposed so that a handler can be exercised without a socket.
    Answer respond(RecordedRequest request);

Q_SIGNALS:
    void requestRecorded(int index);

private:
    friend class HttpConnection;
    struct Route
    {
        QByteArray method;
        QString pattern;
        QStringList segments;
        int wildcards = 0;
        // Shared, not copied: a handler's own state (a counter, a sequence)
        // must persist between calls, and a call in progress keeps it alive
        // when the routes change meanwhile.
        std::shared_ptr<Handler> handler;
    };

    void addRoute(const QByteArray &method, const QString &pathPattern, Handler handler);
    const Route *match(const RecordedRequest &request, QStringList *captures) const;
    void acceptConnections();

    QTcpServer m_tcp;
    QList<Route> m_routes;
    QList<RecordedRequest> m_requests;
    qsizetype m_answersSent = 0;
};

} // namespace loopback
