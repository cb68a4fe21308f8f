/*
 * Starts the loopback server on first demand and builds the two strings a player needs to use it.
 * ensureStarted() resolves a listen function from a separately loaded module, calls it with the
 * page file and the preferred port, and keeps the returned object and port for later callers.
 * playerUrl() and loadScript() are static and use no server state; both give an empty string for
 * an id that is not well formed.
 */
#include "app/dashboard/academy/academy_local_server.h"

#include "app/dashboard/academy/academy_models.h"
#include "app/ui_kit/ui_kit_settings.h"

#include "platform/log/logger.h"

#include "platform/plugins/lazy_module.h"

#include <QFile>
#include <QObject>
#include <QUrlQuery>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr auto kAcademyServerLog = u"AcademyLocalServer";

// The server lives in a module of its own (Qt HTTP Server is loaded with it):
// academy_http_module.cpp.
using AcademyHttpListen = QObject *(*)(const QString &playerFile, quint16 preferredPort, quint16 &port);

} // namespace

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
    // A port other than 0 means the server is already up. A failed start leaves m_port at 0, so
    // the next call tries again from the beginning.
    if (m_port != 0)
        return m_port;
    QString failure;
    const auto listen = platform::LazyModule::resolve<AcademyHttpListen>(u"academy_server", "rivevad_academy_http_listen",
                                                                         &failure);
    if (!listen) {
        platform::log::warning(kAcademyServerLog, failure);
        return 0;
    }
    // A file given to the constructor wins over the application's own asset. A missing file is
    // only logged below; the server is started all the same.
    const QString page = m_playerFile.isEmpty() ? UiKitSettings::current().assetPath(u"files/yt_player.html"_s)
                                                : m_playerFile;
    if (!QFile::exists(page))
        platform::log::debug(kAcademyServerLog, u"the player page is missing"_s);
    // Listening is immediate, so a second caller never sees a start half done.
    quint16 port = 0;
    // The returned object is owned from this line on, so the early return below also deletes it.
    // The chosen port comes back through the third argument.
    std::unique_ptr<QObject> http(listen(page, m_preferredPort, port));
    if (!http || port == 0) {
        platform::log::warning(kAcademyServerLog, u"no loopback port could be opened"_s);
        return 0;
    }
    if (port != m_preferredPort)
        platform::log::debug(kAcademyServerLog, u"the preferred port is taken; using a free one"_s);
    // The members are set after both checks have passed, so port() does not report a start that
    // failed.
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
    // Converting NaN or infinity to an integer is undefined, so these become 0 first. Otherwise
    // the fraction is dropped: 90.7 gives start=90, while 0.4 and negative positions leave the
    // item out.
    const qint64 start = std::isfinite(startSeconds) ? qint64(std::floor(startSeconds)) : 0;
    if (start > 0)
        query.addQueryItem(u"start"_s, QString::number(start));
    return u"http://127.0.0.1:%1%2?%3"_s.arg(QString::number(port), QString::fromUtf16(kPlayerPath),
                                             query.toString(QUrl::FullyEncoded));
}

QString AcademyLocalServer::loadScript(const QString &videoId)
{
    // The id is placed between single quotes without escaping, so this check must come first: the
    // characters it admits include no quote or backslash that could end the script's string early.
    if (!academy_links::isVideoId(videoId))
        return {};
    return u"load('"_s + videoId + u"');"_s;
}
