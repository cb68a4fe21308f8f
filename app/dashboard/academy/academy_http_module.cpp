// The "academy_server" module: the academy's loopback page server with Qt
// HTTP Server, loaded when the first embedded player starts (see
// academy_local_server.h for what it serves and refuses).
#include "app/dashboard/academy/academy_local_server.h"

#include <QAbstractHttpServer>
#include <QFile>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>

namespace {

// Serves the one player page. open() must succeed before requests can arrive, and it sets the port
// that hostAllowed() compares with.
class AcademyHttp : public QAbstractHttpServer
{
public:
    explicit AcademyHttp(QString playerFile) : m_playerFile(std::move(playerFile)) {}

    quint16 open(quint16 preferredPort)
    {
        // listen() gives 0 on failure. A taken port is followed by a second try with port 0, which
        // lets the system choose a free one; 0 is returned only when both fail.
        m_port = listen(QHostAddress::LocalHost, preferredPort);
        if (m_port == 0)
            m_port = listen(QHostAddress::LocalHost, 0);
        return m_port;
    }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        QHttpServerResponder responder = makeResponder(request, socket);
        // Checked before method and path, so a foreign Host gets 403 whatever it asks for.
        // Returning true tells the base class that the request was answered.
        if (!hostAllowed(request)) {
            responder.write(QHttpServerResponder::StatusCode::Forbidden);
            return true;
        }
        if (request.method() != QHttpServerRequest::Method::Get
            || request.url().path() != QString::fromUtf16(AcademyLocalServer::kPlayerPath)) {
            responder.write(QHttpServerResponder::StatusCode::NotFound);
            return true;
        }
        // Opened anew for each request, so a changed file is served without a restart.
        QFile page(m_playerFile);
        QByteArray body;
        if (page.open(QIODevice::ReadOnly))
            body = page.readAll();
        responder.write(body, "text/html; charset=utf-8");
        return true;
    }

    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
    }

private:
    // Only pages of this server may ask it: a Host of another name (a
    // rebound domain, another port) is refused.
    bool hostAllowed(const QHttpServerRequest &request) const
    {
        QByteArray host;
        for (const auto &[name, value] : request.headers()) {
            if (name.compare("host", Qt::CaseInsensitive) == 0)
                host = value.trimmed();
        }
        const QByteArray port = QByteArray::number(m_port);
        // With port 8080, "localhost:8080" passes, while "localhost" alone is refused. A request
        // with no Host header leaves `host` empty and matches neither.
        return host == "127.0.0.1:" + port || host == "localhost:" + port;
    }

    QString m_playerFile;
    quint16 m_port = 0;
};

} // namespace

// C linkage and default visibility keep the name plain and exported, so it can be looked up in the
// loaded module. The server has no parent, so the caller owns it; on failure the result is null
// and `port` is 0.
extern "C" __attribute__((visibility("default"))) QObject *rivevad_academy_http_listen(const QString &playerFile,
                                                                                      quint16 preferredPort,
                                                                                      quint16 &port)
{
    auto *server = new AcademyHttp(playerFile);
    port = server->open(preferredPort);
    if (port == 0) {
        delete server;
        return nullptr;
    }
    return server;
}
