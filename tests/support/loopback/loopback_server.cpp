/*
 * Turns parsed HTTP requests into scripted answers and keeps a log of them. The ways to script a
 * route all end in addRoute(), which stores a shared handler; respond() picks a route through
 * match(), logs the request with its captures and only then runs the handler. The connections made
 * in acceptConnections() are children of the server and call back into it, so close() deletes them
 * while the routes and the log still exist.
 */
#include "tests/support/loopback/loopback_server.h"

#include "tests/support/loopback/http_connection.h"

#include <exception>

namespace loopback {

namespace {

// Empty parts are kept so that slashes count: "/records/42/" gives four segments ("", "records",
// "42", "") and "/records/42" gives three, so neither can match the other.
QStringList splitPath(const QString &path)
{
    return path.split(QLatin1Char('/'), Qt::KeepEmptyParts);
}

} // namespace

LoopbackServer::LoopbackServer(QObject *parent)
    : QObject(parent)
{
    connect(&m_tcp, &QTcpServer::newConnection, this, &LoopbackServer::acceptConnections);
}

LoopbackServer::~LoopbackServer()
{
    // Connections go first, while the routes they call into still exist.
    close();
}

bool LoopbackServer::listen(quint16 port)
{
    return m_tcp.listen(QHostAddress::LocalHost, port);
}

void LoopbackServer::close()
{
    m_tcp.close();
    // Deletes the connections at once rather than through the event loop. The search returns its
    // own list, so children leaving the server do not disturb the walk. Routes and recorded
    // requests stay as they are.
    qDeleteAll(findChildren<HttpConnection *>(Qt::FindDirectChildrenOnly));
}

bool LoopbackServer::isListening() const
{
    return m_tcp.isListening();
}

QString LoopbackServer::errorString() const
{
    return m_tcp.errorString();
}

quint16 LoopbackServer::port() const
{
    return m_tcp.serverPort();
}

QUrl LoopbackServer::baseUrl() const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    // The port is 0 until listen() has succeeded, so the URL is of use only after that.
    url.setPort(port());
    return url;
}

QString LoopbackServer::url(const QString &pathAndQuery) const
{
    return baseUrl().toString() + pathAndQuery;
}

void LoopbackServer::answer(const QByteArray &method, const QString &pathPattern, Answer answer)
{
    addRoute(method, pathPattern, [answer = std::move(answer)](const RecordedRequest &) { return answer; });
}

void LoopbackServer::answerSequence(const QByteArray &method, const QString &pathPattern, QList<Answer> answers)
{
    // An empty list has no last answer to repeat, so it takes the route away instead of storing a
    // handler that would index at -1.
    if (answers.isEmpty()) {
        removeRoute(method, pathPattern);
        return;
    }
    // The counter lives inside the stored handler. With two answers the indices run 0, 1, 1, 1.
    addRoute(method, pathPattern, [answers = std::move(answers), next = qsizetype(0)](const RecordedRequest &) mutable {
        const Answer &answer = answers[std::min(next, answers.size() - 1)];
        ++next;
        return answer;
    });
}

void LoopbackServer::handle(const QByteArray &method, const QString &pathPattern, Handler handler)
{
    addRoute(method, pathPattern, std::move(handler));
}

void LoopbackServer::removeRoute(const QByteArray &method, const QString &pathPattern)
{
    m_routes.removeIf([&](const Route &route) { return route.method == method && route.pattern == pathPattern; });
}

void LoopbackServer::clearRoutes()
{
    m_routes.clear();
}

QList<RecordedRequest> LoopbackServer::requestsTo(const QByteArray &method, const QString &path) const
{
    QList<RecordedRequest> matching;
    for (const RecordedRequest &request : m_requests) {
        // The path is compared literally with the recorded one; a "*" is no wildcard here.
        if (request.method == method && request.path == path)
            matching.append(request);
    }
    return matching;
}

qsizetype LoopbackServer::countOf(const QByteArray &method, const QString &path) const
{
    return std::count_if(m_requests.cbegin(), m_requests.cend(), [&](const RecordedRequest &request) {
        return request.method == method && request.path == path;
    });
}

RecordedRequest LoopbackServer::lastRequest() const
{
    return m_requests.isEmpty() ? RecordedRequest() : m_requests.last();
}

void LoopbackServer::clearRequests()
{
    m_requests.clear();
}

Answer LoopbackServer::respond(RecordedRequest request)
{
    // Without a fitting route the captures stay as the caller passed them.
    const Route *route = match(request, &request.captures);
    // Holds the handler rather than the route pointer, because a slot on the signal below or the
    // handler itself may change the route list and leave that pointer dangling.
    const std::shared_ptr<Handler> handler = route ? route->handler : nullptr;
    // Logging comes before the handler runs, so unmatched requests are recorded too and a handler
    // already finds its own request in the log.
    m_requests.append(request);
    Q_EMIT requestRecorded(int(m_requests.size() - 1));
    if (!handler)
        return Answer::notFound();
    try {
        return (*handler)(request);
    } catch (const std::exception &error) {
        return Answer::detail(500, QString::fromUtf8(error.what()));
    } catch (...) {
        return Answer::detail(500, QStringLiteral("The handler failed."));
    }
}

void LoopbackServer::addRoute(const QByteArray &method, const QString &pathPattern, Handler handler)
{
    // Removing first keeps one route per method and pattern and puts the new one last, where it
    // wins ties in match().
    removeRoute(method, pathPattern);
    Route route;
    route.method = method;
    route.pattern = pathPattern;
    route.segments = splitPath(pathPattern);
    route.wildcards = int(route.segments.count(QStringLiteral("*")));
    route.handler = std::make_shared<Handler>(std::move(handler));
    m_routes.append(std::move(route));
}

// The result points into the route list and holds only until that list changes; it is nullptr when
// nothing fits.
const LoopbackServer::Route *LoopbackServer::match(const RecordedRequest &request, QStringList *captures) const
{
    const QStringList segments = splitPath(request.path);
    const Route *best = nullptr;
    for (const Route &route : m_routes) {
        if (route.method != request.method || route.segments.size() != segments.size())
            continue;
        if (best && route.wildcards > best->wildcards)
            continue;
        QStringList matched;
        bool fits = true;
        for (qsizetype i = 0; i < segments.size() && fits; ++i) {
            if (route.segments[i] == QLatin1String("*")) {
                fits = !segments[i].isEmpty();
                matched.append(segments[i]);
            } else {
                fits = route.segments[i] == segments[i];
            }
        }
        // Among equally specific routes the later one wins.
        if (fits) {
            best = &route;
            *captures = matched;
        }
    }
    return best;
}

void LoopbackServer::acceptConnections()
{
    // Takes every waiting client, so one signal may stand for several.
    while (m_tcp.hasPendingConnections())
        new HttpConnection(m_tcp.nextPendingConnection(), this);
}

} // namespace loopback
