#include "app/dashboard/academy/academy_local_server.h"

#include "app/dashboard/academy/academy_models.h"
#include "app/ui_kit/ui_kit_settings.h"

#include "platform/log/logger.h"

#include <QAbstractHttpServer>
#include <QFile>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QUrlQuery>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr auto kAcademyServerLog = u"AcademyLocalServer";

} // namespace

class AcademyLocalServer::Http : public QAbstractHttpServer
{
public:
    explicit Http(const AcademyLocalServer &owner) : m_owner(owner) {}

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        QHttpServerResponder responder = makeResponder(request, socket);
        if (!hostAllowed(request)) {
            responder.write(QHttpServerResponder::StatusCode::Forbidden);
            return true;
        }
        if (request.method() != QHttpServerRequest::Method::Get
            || request.url().path() != QString::fromUtf16(kPlayerPath)) {
            responder.write(QHttpServerResponder::StatusCode::NotFound);
            return true;
        }
        QFile page(m_owner.m_playerFile.isEmpty() ? UiKitSettings::current().assetPath(u"files/yt_player.html"_s)
                                                  : m_owner.m_playerFile);
        QByteArray body;
        if (page.open(QIODevice::ReadOnly))
            body = page.readAll();
        else
            platform::log::debug(kAcademyServerLog, u"the player page is missing"_s);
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
        const QByteArray port = QByteArray::number(m_owner.m_port);
        return host == "127.0.0.1:" + port || host == "localhost:" + port;
    }

    const AcademyLocalServer &m_owner;
};

AcademyLocalServer::AcademyLocalServer(quint16 preferredPort, QString playerFile)
    : m_preferredPort(preferredPort), m_playerFile(std::move(playerFile))
{
}

AcademyLocalServer::~AcademyLocalServer() = default;

AcademyLocalServer &AcademyLocalServer::instance()
{
    static AcademyLocalServer server;
    return server;
}

quint16 AcademyLocalServer::ensureStarted()
{
    if (m_port != 0)
        return m_port;
    // Listening is immediate, so a second caller never sees a start half done.
    auto http = std::make_unique<Http>(*this);
    quint16 port = http->listen(QHostAddress::LocalHost, m_preferredPort);
    if (port == 0) {
        platform::log::debug(kAcademyServerLog, u"the preferred port is taken; using a free one"_s);
        port = http->listen(QHostAddress::LocalHost, 0);
    }
    if (port == 0) {
        platform::log::warning(kAcademyServerLog, u"no loopback port could be opened"_s);
        return 0;
    }
    m_http = std::move(http);
    m_port = port;
    return m_port;
}

QString AcademyLocalServer::playerUrl(quint16 port, const QString &videoId, double startSeconds)
{
    if (!academy_links::isVideoId(videoId) || port == 0)
        return {};
    QUrlQuery query;
    query.addQueryItem(u"v"_s, videoId);
    const qint64 start = std::isfinite(startSeconds) ? qint64(std::floor(startSeconds)) : 0;
    if (start > 0)
        query.addQueryItem(u"start"_s, QString::number(start));
    return u"http://127.0.0.1:%1%2?%3"_s.arg(port).arg(QString::fromUtf16(kPlayerPath), query.toString(QUrl::FullyEncoded));
}

QString AcademyLocalServer::loadScript(const QString &videoId)
{
    if (!academy_links::isVideoId(videoId))
        return {};
    return u"load('"_s + videoId + u"');"_s;
}
